// The swap's mark on any text. Invariants: the reader never crashes; a mark
// it accepts names plain entries of the data folder of the right kinds (the
// folder of old files ".tarvelo-apartado-...", the folder of new files
// ".tarvelo-" and six letters or digits, never the journal's name, or none;
// the new files ".dat" or the set's note, and only with that folder; the old
// ones ".dat", the journal or the note) and is written back by Textodemarca
// as exactly the text read. Then, as the mark of a data folder that holds
// nothing else: a mark refused is left there and told as not fitting; one
// accepted names a folder of old files that is not there, so its swap had
// ended and only the mark goes.
//
// Input: the mark's text, whole.
#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "durable/diario.h"
#include "durable/identidad.h"
#include "durable/intercambio.h"
#include "tests/fuzz/comun.h"

namespace {

bool Nombresimple(const std::string& n) {
  if (n.empty() || n == "." || n == ".." || n.size() > 255) return false;
  for (char c : n)
    if (c == '/' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

bool Desempaquetado(const std::string& n) {
  const std::string prefijo = ".tarvelo-";
  if (n.size() != prefijo.size() + 6 || !n.starts_with(prefijo) || n == tarvelo::kArchivodiario) return false;
  for (char c : n.substr(prefijo.size()))
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  const std::string texto(reinterpret_cast<const char*>(datos), tamano);
  const std::string que = "marca " + fuzz::Legible(texto);
  const std::optional<tarvelo::Marcadeintercambio> m = tarvelo::Leertextodemarca(texto);
  if (m) {
    if (!Nombresimple(m->apartado) || !m->apartado.starts_with(".tarvelo-apartado-"))
      fuzz::Fallar(que + ": la carpeta de los viejos no es una de las nuestras");
    if (!m->nuevos.empty() && !Desempaquetado(m->nuevos))
      fuzz::Fallar(que + ": la carpeta de los nuevos no es una de las nuestras");
    for (const std::string& n : m->nombres)
      if (!Nombresimple(n) || !(n.ends_with(".dat") || n == tarvelo::kNotadeconjunto) || m->nuevos.empty())
        fuzz::Fallar(que + ": un archivo nuevo que no lo es: " + fuzz::Legible(n));
    for (const std::string& n : m->viejos)
      if (!Nombresimple(n) ||
          !(n.ends_with(".dat") || n == tarvelo::kArchivodiario || n == tarvelo::kNotadeconjunto ||
            n == tarvelo::kIdentidaddeconjunto))
        fuzz::Fallar(que + ": un archivo viejo que no es del conjunto: " + fuzz::Legible(n));
    if (tarvelo::Textodemarca(*m) != texto) fuzz::Fallar(que + ": escrita de nuevo no da el mismo texto");
  }

  // The start over a folder that holds the mark alone. A mark that fills the
  // reader's buffer is not read.
  if (tamano >= 64 * 1024) return 0;
  fuzz::Carpetatemporal raiz;
  const std::string carpeta = raiz.Ruta() + "datos/";
  if (mkdir(carpeta.c_str(), 0700) != 0 || !fuzz::Escribirarchivo(carpeta + tarvelo::kMarcadeintercambio, texto))
    fuzz::Fallar("no se pudo preparar la carpeta");
  const auto antes = fuzz::Instantanea(carpeta);
  const tarvelo::Restos r = tarvelo::Terminarintercambio(carpeta);
  const auto despues = fuzz::Instantanea(carpeta);
  if (!m) {
    if (!r.noencaja || r.error != EINVAL || antes != despues)
      fuzz::Fallar(que + ": rechazada, pero no se dijo o la carpeta cambió:\n" + fuzz::Diferencias(antes, despues));
  } else if (r.error || r.errormarca || r.cambiado || !despues.empty()) {
    fuzz::Fallar(que + ": aceptada, y la marca de un intercambio terminado no se fue sola:\n" +
                 fuzz::Diferencias(antes, despues));
  }
  return 0;
}
