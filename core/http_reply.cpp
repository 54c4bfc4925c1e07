#include "core/http_reply.h"

#include <algorithm>

#include "core/text.h"

namespace core {
namespace {

// Longest header block and longest chunk-size or trailer line taken.
constexpr size_t kMaxHeaderBytes = 64 * 1024;
constexpr size_t kMaxLineBytes = 4096;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool HttpReplyReader::Fail(const std::string& why) {
  state_ = State::Failed;
  error_ = why;
  return false;
}

bool HttpReplyReader::TakeLine(std::string& line) {
  const size_t end = pending_.find('\n');
  if (end == std::string::npos) return false;
  line.assign(pending_, 0, end);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  pending_.erase(0, end + 1);
  consumed_ += end + 1;
  return true;
}

bool HttpReplyReader::Append(std::string_view bytes) {
  if (body_.size() + bytes.size() > maxBody_)
    return Fail("réponse trop longue (plus de " + std::to_string(maxBody_) + " octets)");
  body_.append(bytes);
  consumed_ += bytes.size();
  return true;
}

std::string HttpReplyReader::Header(std::string_view name) const {
  const std::string wanted = LowerCase(name);
  for (const auto& [key, value] : headers_)
    if (key == wanted) return value;
  return {};
}

bool HttpReplyReader::ReadHeaders() {
  std::string line;
  while (TakeLine(line)) {
    if (consumed_ > kMaxHeaderBytes) return Fail("en-têtes de réponse trop longs");
    if (status_ == 0) {
      // "HTTP/1.1 200 OK"
      if (!line.starts_with("HTTP/1.") || line.size() < 12 || line[8] != ' ' ||
          !std::all_of(line.begin() + 9, line.begin() + 12,
                       [](char c) { return c >= '0' && c <= '9'; }))
        return Fail("réponse du serveur illisible : " + line.substr(0, 40));
      status_ = std::stoi(line.substr(9, 3));
      continue;
    }
    if (!line.empty()) {
      const size_t colon = line.find(':');
      if (colon == std::string::npos || colon == 0)
        return Fail("en-tête de réponse illisible (octet " + std::to_string(consumed_) + ")");
      headers_.emplace_back(LowerCase(Trim(line.substr(0, colon))), Trim(line.substr(colon + 1)));
      continue;
    }
    // The end of the headers. An interim reply (100 Continue) is followed by the real one.
    if (status_ >= 100 && status_ < 200) {
      status_ = 0;
      headers_.clear();
      continue;
    }
    const std::string encoding = LowerCase(Header("transfer-encoding"));
    const std::string length = Header("content-length");
    if (!encoding.empty()) {
      if (encoding != "chunked")
        return Fail("codage de transfert non pris en charge : " + encoding);
      chunked_ = true;
    } else if (!length.empty()) {
      for (const auto& [key, value] : headers_)
        if (key == "content-length" && value != length)
          return Fail("longueurs contradictoires dans la réponse");
      if (length.size() > 18 ||
          !std::all_of(length.begin(), length.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return Fail("longueur de réponse illisible : " + length.substr(0, 40));
      announced_ = std::stoll(length);
      if (static_cast<unsigned long long>(announced_) > maxBody_)
        return Fail("réponse trop longue (" + length + " octets)");
    }
    if (head_ || status_ == 204 || status_ == 304 || announced_ == 0) {
      state_ = State::Done;
    } else {
      state_ = chunked_ ? State::ChunkSize : State::Body;
    }
    return true;
  }
  if (consumed_ + pending_.size() > kMaxHeaderBytes) return Fail("en-têtes de réponse trop longs");
  return true;
}

bool HttpReplyReader::Feed(std::string_view bytes) {
  if (state_ == State::Failed) return false;
  if (state_ == State::Done) return true;
  pending_.append(bytes);
  std::string line;
  for (;;) {
    switch (state_) {
      case State::Headers:
        if (!ReadHeaders()) return false;
        if (state_ == State::Headers) return true;  // more to come
        break;
      case State::Body: {
        size_t n = pending_.size();
        if (announced_ >= 0)
          n = std::min<unsigned long long>(
              n, static_cast<unsigned long long>(announced_) - body_.size());
        if (!Append(std::string_view(pending_).substr(0, n))) return false;
        pending_.erase(0, n);
        if (announced_ >= 0 && body_.size() == static_cast<size_t>(announced_)) {
          state_ = State::Done;
          pending_.clear();
        }
        return true;
      }
      case State::ChunkSize: {
        if (!TakeLine(line)) {
          if (pending_.size() > kMaxLineBytes) return Fail("taille de morceau illisible");
          return true;
        }
        if (line.size() > kMaxLineBytes) return Fail("taille de morceau illisible");
        const std::string size = Trim(line.substr(0, line.find(';')));
        unsigned long long value = 0;
        if (size.empty() || size.size() > 15)
          return Fail("taille de morceau illisible (octet " + std::to_string(consumed_) + ")");
        for (const char c : size) {
          const int d = HexDigit(c);
          if (d < 0)
            return Fail("taille de morceau illisible (octet " + std::to_string(consumed_) + ")");
          value = value * 16 + static_cast<unsigned>(d);
        }
        if (value > maxBody_ - body_.size())
          return Fail("réponse trop longue (plus de " + std::to_string(maxBody_) + " octets)");
        chunkLeft_ = value;
        state_ = value == 0 ? State::Trailers : State::ChunkData;
        break;
      }
      case State::ChunkData: {
        const size_t n =
            static_cast<size_t>(std::min<unsigned long long>(pending_.size(), chunkLeft_));
        if (!Append(std::string_view(pending_).substr(0, n))) return false;
        pending_.erase(0, n);
        chunkLeft_ -= n;
        if (chunkLeft_ > 0) return true;
        state_ = State::ChunkEnd;
        break;
      }
      case State::ChunkEnd:
        if (!TakeLine(line)) {
          if (pending_.size() > 2)
            return Fail("fin de morceau manquante (octet " + std::to_string(consumed_) + ")");
          return true;
        }
        if (!line.empty())
          return Fail("fin de morceau manquante (octet " + std::to_string(consumed_) + ")");
        state_ = State::ChunkSize;
        break;
      case State::Trailers:
        if (!TakeLine(line)) {
          if (pending_.size() > kMaxLineBytes) return Fail("en-têtes de fin trop longs");
          return true;
        }
        if (line.size() > kMaxLineBytes) return Fail("en-têtes de fin trop longs");
        if (line.empty()) {
          state_ = State::Done;
          pending_.clear();
          return true;
        }
        break;
      case State::Done:
        return true;
      case State::Failed:
        return false;
    }
  }
}

bool HttpReplyReader::Finish() {
  switch (state_) {
    case State::Done:
      return true;
    case State::Failed:
      return false;
    case State::Headers:
      return Fail(status_ == 0 && consumed_ + pending_.size() == 0
                      ? "le serveur a fermé la connexion sans répondre"
                      : "transfert incomplet : la connexion s'est fermée dans les en-têtes");
    case State::Body:
      if (announced_ >= 0)
        return Fail("transfert incomplet : " + std::to_string(body_.size()) + " octets reçus sur " +
                    std::to_string(announced_) + " annoncés");
      return Fail(
          "transfert non vérifiable : le serveur n'a annoncé ni la longueur ni la fin de "
          "la réponse (" +
          std::to_string(body_.size()) + " octets reçus)");
    case State::Trailers:
      // The last chunk came: the body is whole even if the closing line did not.
      state_ = State::Done;
      return true;
    default:
      return Fail("transfert incomplet : la réponse s'arrête au milieu d'un morceau (" +
                  std::to_string(body_.size()) + " octets reçus)");
  }
}

}  // namespace core
