#pragma once
// The date-time text of the log, printed sheets and exported pages:
// day/month/year and 24-hour time, "16/12/2026 14:05:09".
#include <ctime>
#include <functional>
#include <string>

namespace tarvelo {

std::u16string Fechahora();
// The text of a given moment (local time).
std::u16string Fechahora(std::time_t momento);

// Tests fix the clock; an empty function goes back to the real one.
void Establecerreloj(std::function<std::time_t()> reloj);

}  // namespace tarvelo
