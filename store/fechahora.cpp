/*
 * Formats a moment as local time, taking the current one from a replaceable clock held in a
 * function-local static.
 */
#include "store/fechahora.h"

#include <cstdio>

namespace tarvelo {
namespace {

std::function<std::time_t()>& Reloj() {
  static std::function<std::time_t()> reloj;
  return reloj;
}

}  // namespace

void Establecerreloj(std::function<std::time_t()> reloj) { Reloj() = std::move(reloj); }

std::u16string Fechahora(std::time_t momento) {
  std::tm t{};
  localtime_r(&momento, &t);
  char texto[40];
  // tm_mon counts from 0 and tm_year from 1900: 11 and 126 print as 12 and 2026.
  std::snprintf(texto, sizeof texto, "%02d/%02d/%04d %02d:%02d:%02d", t.tm_mday, t.tm_mon + 1,
                t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec);
  std::string s(texto);
  return std::u16string(s.begin(), s.end());
}

std::u16string Fechahora() { return Fechahora(Reloj() ? Reloj()() : std::time(nullptr)); }

}  // namespace tarvelo
