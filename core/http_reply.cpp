#include "core/http_reply.h"

#include <algorithm>

#include "core/text.h"

namespace core {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool HttpReplyReader::Fail(const std::string& why) {
  state_ = State::Failed;
  error_ = why;
  return false;
}

bool HttpReplyReader::TakeLine(std::string_view& line) {
  const size_t end = pending_.find('\n', std::max(pos_, searched_));
  if (end == std::string::npos) {
    searched_ = pending_.size();
    return false;
  }
  line = std::string_view(pending_).substr(pos_, end - pos_);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  consumed_ += end + 1 - pos_;
  pos_ = end + 1;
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
  std::string_view line;
  while (TakeLine(line)) {
    if (consumed_ > kMaxHttpHeaderBytes) return Fail("en-têtes de réponse trop longs");
    if (status_ == 0) {
      // "HTTP/1.1 200 OK"
      if (!line.starts_with("HTTP/1.") || line.size() < 12 || line[8] != ' ' ||
          !std::all_of(line.begin() + 9, line.begin() + 12,
                       [](char c) { return c >= '0' && c <= '9'; }))
        return Fail("réponse du serveur illisible : " + std::string(line.substr(0, 40)));
      status_ = std::stoi(std::string(line.substr(9, 3)));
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
  if (consumed_ + Waiting() > kMaxHttpHeaderBytes) return Fail("en-têtes de réponse trop longs");
  return true;
}

bool HttpReplyReader::Feed(std::string_view bytes) {
  if (state_ == State::Failed) return false;
  if (state_ == State::Done) return true;
  pending_.append(bytes);
  const bool ok = Parse();
  // What was parsed is dropped here, once for all the lines and chunks of these bytes.
  if (state_ == State::Done || state_ == State::Failed) {
    pending_.clear();
    pos_ = searched_ = 0;
  } else if (pos_ > 0) {
    pending_.erase(0, pos_);
    searched_ = searched_ > pos_ ? searched_ - pos_ : 0;
    pos_ = 0;
  }
  return ok;
}

bool HttpReplyReader::Parse() {
  std::string_view line;
  for (;;) {
    switch (state_) {
      case State::Headers:
        if (!ReadHeaders()) return false;
        if (state_ == State::Headers) return true;  // more to come
        break;
      case State::Body: {
        size_t n = Waiting();
        if (announced_ >= 0)
          n = std::min<unsigned long long>(
              n, static_cast<unsigned long long>(announced_) - body_.size());
        if (!Append(std::string_view(pending_).substr(pos_, n))) return false;
        pos_ += n;
        if (announced_ >= 0 && body_.size() == static_cast<size_t>(announced_))
          state_ = State::Done;
        return true;
      }
      case State::ChunkSize: {
        if (!TakeLine(line)) {
          if (Waiting() > kMaxHttpChunkLineBytes) return Fail("taille de morceau illisible");
          return true;
        }
        if (line.size() > kMaxHttpChunkLineBytes) return Fail("taille de morceau illisible");
        // The size in hexadecimal, then blanks or ";" and extensions, which are not read but
        // counted: a reply made of extensions around tiny chunks would never end otherwise.
        size_t start = 0;
        while (start < line.size() && IsBlank(line[start])) ++start;
        size_t digits = 0;
        unsigned long long value = 0;
        while (start + digits < line.size() && HexDigit(line[start + digits]) >= 0) {
          value = value * 16 + static_cast<unsigned>(HexDigit(line[start + digits]));
          if (++digits > 15) break;
        }
        size_t rest = start + digits;
        while (rest < line.size() && IsBlank(line[rest])) ++rest;
        if (digits == 0 || digits > 15 || (rest < line.size() && line[rest] != ';'))
          return Fail("taille de morceau illisible (octet " + std::to_string(consumed_) + ")");
        extensionBytes_ += line.size() - start - digits;
        if (extensionBytes_ > kMaxHttpChunkExtensionBytes)
          return Fail("extensions de morceaux trop longues (plus de " +
                      std::to_string(kMaxHttpChunkExtensionBytes) + " octets)");
        if (value > maxBody_ - body_.size())
          return Fail("réponse trop longue (plus de " + std::to_string(maxBody_) + " octets)");
        chunkLeft_ = value;
        state_ = value == 0 ? State::Trailers : State::ChunkData;
        trailerStart_ = consumed_;
        break;
      }
      case State::ChunkData: {
        const size_t n = static_cast<size_t>(std::min<unsigned long long>(Waiting(), chunkLeft_));
        if (!Append(std::string_view(pending_).substr(pos_, n))) return false;
        pos_ += n;
        chunkLeft_ -= n;
        if (chunkLeft_ > 0) return true;
        state_ = State::ChunkEnd;
        break;
      }
      case State::ChunkEnd:
        if (!TakeLine(line)) {
          if (Waiting() > 2)
            return Fail("fin de morceau manquante (octet " + std::to_string(consumed_) + ")");
          return true;
        }
        if (!line.empty())
          return Fail("fin de morceau manquante (octet " + std::to_string(consumed_) + ")");
        state_ = State::ChunkSize;
        break;
      case State::Trailers: {
        const bool whole = TakeLine(line);
        // Trailer lines are not read; their bytes are bounded like a header block's.
        if (consumed_ - trailerStart_ + (whole ? 0 : Waiting()) > kMaxHttpTrailerBytes)
          return Fail("en-têtes de fin trop longs (plus de " +
                      std::to_string(kMaxHttpTrailerBytes) + " octets)");
        if (!whole) return true;
        if (line.empty()) {
          state_ = State::Done;
          return true;
        }
        break;
      }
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
      return Fail(status_ == 0 && consumed_ + Waiting() == 0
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

namespace {

// "30 s", "1,5 s": a limit in seconds as the messages say it.
std::string Seconds(long long ms) {
  std::string text = std::to_string(ms / 1000);
  if (ms % 1000 != 0) text += "," + std::to_string(ms % 1000 / 100);
  return text + " s";
}

}  // namespace

std::string HttpSilenceError() { return "le serveur ne répond plus (délai dépassé)"; }

HttpTransferWatch::HttpTransferWatch(const HttpTransferLimits& limits, long long startMs)
    : limits_(limits), start_(startMs), lastArrival_(startMs), periodStart_(startMs) {}

std::string HttpTransferWatch::Check(long long nowMs, long long arrivedBytes, long long bodyBytes) {
  if (arrivedBytes != arrived_) {
    arrived_ = arrivedBytes;
    lastArrival_ = nowMs;
  }
  if (nowMs - lastArrival_ >= limits_.SilenceMs) return HttpSilenceError();
  if (nowMs - start_ >= limits_.TotalMs)
    return "transfert trop long : il dure plus de " + Seconds(limits_.TotalMs);
  // Periods that ended since the last look are judged together: a look that came late (the
  // caller was busy) does not count the periods it missed as empty.
  if (limits_.RatePeriodMs > 0 && nowMs - periodStart_ >= limits_.RatePeriodMs) {
    const long long span = (nowMs - periodStart_) / limits_.RatePeriodMs * limits_.RatePeriodMs;
    const long long got = bodyBytes - periodBody_;
    if (got * 1000 < limits_.MinBytesPerSecond * span)
      return "transfert trop lent : " + std::to_string(got) + " octets reçus en " + Seconds(span) +
             " (au moins " + std::to_string(limits_.MinBytesPerSecond) +
             " octets par seconde attendus)";
    periodStart_ += span;
    periodBody_ = bodyBytes;
  }
  return {};
}

}  // namespace core
