#pragma once
// The program's log, "Tarvelo_Log.log" in the data folder: one line per call,
// date-time, " - ", the message, CR LF, Windows-1252, created 0600. Only the
// top-level handlers write it. A log that cannot be written is silently
// skipped: the failure being logged may be the data folder itself.
#include <string>

namespace tarvelo {

void Escribirlog(const std::u16string& mensaje);

}  // namespace tarvelo
