#pragma once
// One print command's document: its sheets, one a page, under the name the
// print queue shows.
#include <string>
#include <vector>

#include "platform/impresora.h"
#include "print/fichas.h"

namespace tarvelo {

// The document is begun at the first sheet and every later sheet starts a
// page of its own, so n sheets take n pages and no page is left blank; with
// no sheet no document is begun at all. Whatever fails on the way aborts the
// document, so the printer is free for the next command, and then passes on.
void Imprimirfichas(plataforma::Impresora& impresora, const std::u16string& titulo,
                    const std::vector<Ficha>& fichas);

}  // namespace tarvelo
