#pragma once
#include <stdexcept>
#include <string>

namespace core {

// The error every portable routine raises for bad input; its text is what the user is shown.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace core
