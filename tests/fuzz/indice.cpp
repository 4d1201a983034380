// The index file's reader on any bytes. Invariants: no crash, no memory
// error, only the reader's own error for a malformed file; an accepted tree
// keeps the format's bounds (the first node at the top, no level jump, no
// line too long) and, written back in UTF-8, reads back as the same tree. In
// UTF-16, the encoding it keeps when it was read so, it reads back the same too.
//
// Input: the index file's bytes.
#include "store/indice.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "store/errores.h"
#include "store/texto.h"
#include "tests/fuzz/comun.h"

namespace {

using tarvelo::Codificacion;
using tarvelo::Lineadeindice;

void Releer(const std::vector<Lineadeindice>& lineas, Codificacion codificacion,
            const std::string& que) {
  const std::string escrito = tarvelo::Textodeindice(lineas, codificacion);
  tarvelo::Indiceleido vuelta;
  try {
    vuelta = tarvelo::Leerindice(escrito);
  } catch (const tarvelo::Error& e) {
    fuzz::Fallar(que + ": escrito de nuevo no se lee: " + tarvelo::Utf16aUtf8(e.Texto()));
    return;
  }
  if (vuelta.lineas != lineas) fuzz::Fallar(que + ": escrito de nuevo se lee distinto");
  if (!lineas.empty() && vuelta.codificacion != codificacion)
    fuzz::Fallar(que + ": escrito de nuevo cambia de codificación");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  const std::string_view bytes(reinterpret_cast<const char*>(datos), tamano);
  const std::string que = "índice " + fuzz::Legible(bytes);
  tarvelo::Indiceleido leido;
  try {
    leido = tarvelo::Leerindice(bytes);
  } catch (const tarvelo::Error&) {
    return 0;  // refused whole, as a malformed file must be
  }
  const auto& lineas = leido.lineas;
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    const Lineadeindice& l = lineas[i];
    if (i == 0 ? l.nivel != 0 : l.nivel < 0 || l.nivel > lineas[i - 1].nivel + 1)
      fuzz::Fallar(que + ": nivel no válido en la línea " + std::to_string(i + 1));
    if (std::size_t(l.nivel) + l.texto.size() > tarvelo::kLargomaximodelinea)
      fuzz::Fallar(que + ": línea demasiado larga aceptada");
    if (!l.texto.empty() && (l.texto[0] == u'\t' || l.texto[0] == u' '))
      fuzz::Fallar(que + ": un texto que empieza en sangría");
  }
  if (lineas.size() > tarvelo::kLineasmaximasdeindice) fuzz::Fallar(que + ": demasiadas líneas");
  Releer(lineas, Codificacion::utf8, que);
  Releer(lineas, Codificacion::utf16le, que);
  return 0;
}
