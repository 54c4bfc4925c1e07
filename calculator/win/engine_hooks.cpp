#include "calculator/win/engine_hooks.h"

#include "calculator/win/main_form.h"

namespace calculator {

const engine::EngineHooks& NoctilaneEngineHooks() {
  static const engine::EngineHooks hooks;
  return hooks;
}

void ComputeRiseTransitSetTable(TForm1&) {}

}  // namespace calculator
