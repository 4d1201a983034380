#pragma once
// The first step of every print command: a default printer must exist, and
// the print dialog is set up for the command that follows.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/dialogos.h"

namespace tarvelo {

enum class Impresorapordefecto {
  hay,
  ninguna,      // no default printer, or the system could not say
  nombrelargo,  // a name that does not fit in 512 UTF-16 units with its terminator
};

// Judges the default printer's name as the system gave it.
Impresorapordefecto Comprobarimpresora(const std::optional<std::u16string>& nombre);

// Why nothing prints (not for `hay`): caption "Impresora", information icon,
// one OK. A name too long is for support to look at, not a missing printer.
plataforma::Cuadrodemensaje Cuadrodeimpresora(Impresorapordefecto estado);

// The print dialog of every print command: the whole document or the
// selection, no page numbers and no file; pages from 1 to the number of
// teacher records read (free slots counted), which no command reads.
void Prepararimpresion(plataforma::Dialogodeimpresion& dialogo, std::int32_t cantidadprofesores);

}  // namespace tarvelo
