// The swap's mark on any text, and the start that ends its swap over any
// data folder. Invariants: the reader never crashes; a mark it accepts
// names plain entries of the data folder of the right kinds (the folder of
// old files ".tarvelo-apartado-" and six letters or digits, the folder of
// new files ".tarvelo-" and six letters or digits, never the journal's
// name, or none; the new files ".dat" or the set's note, and only with that
// folder; the old ones ".dat", the journal, the note or the identity), each
// once, and is written back by Textodemarca as exactly the text read. Then,
// as the mark of a data folder holding the entries the input makes:
// - a mark refused, or one that does not fit, is left there and told as not
//   fitting, naming the entry (for a mark accepted), and nothing moves or is
//   deleted;
// - one that fits is ended without a failure: its folder of old files
//   missing (a swap that ended), only the mark goes; else the swap is undone:
//   the mark and both folders go, each old file is in the data folder as it
//   was (aside, or in place), a regular file under a new name goes only when
//   it was a copy in hand (its folder of new files there, holding no other
//   file of that name), and nothing else changes; the data folder then holds,
//   under the set's names, the old set and only what a swap never moves.
//
// Input: the mark's text up to the first zero byte (the whole input when
// there is none: a folder holding the mark alone); after it, entries of
// three bytes each: where (the data folder, the folder of old files, the
// folder of new files), which name (the mark's new and old names, its two
// folders, a few names of a working set and of the data folder), and what (a
// file whose bytes the byte gives, a folder, a symbolic link, a second name
// of the file made last, a named pipe).
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "durable/diario.h"
#include "durable/identidad.h"
#include "durable/intercambio.h"
#include "tests/fuzz/comun.h"

namespace {

using Foto = std::map<std::string, std::string>;

bool Nombresimple(const std::string& n) {
  if (n.empty() || n == "." || n == ".." || n.size() > 255) return false;
  for (char c : n)
    if (c == '/' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

bool Seisletras(const std::string& n, const std::string& prefijo) {
  if (n.size() != prefijo.size() + 6 || !n.starts_with(prefijo)) return false;
  for (char c : n.substr(prefijo.size()))
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

bool Desempaquetado(const std::string& n) { return Seisletras(n, ".tarvelo-") && n != tarvelo::kArchivodiario; }

bool Delconjunto(const std::string& n) {
  return n.ends_with(".dat") || n == tarvelo::kArchivodiario || n == tarvelo::kNotadeconjunto ||
         n == tarvelo::kIdentidaddeconjunto;
}

bool Esta(const std::vector<std::string>& v, const std::string& n) { return std::find(v.begin(), v.end(), n) != v.end(); }

bool Repetidos(const std::vector<std::string>& v) {
  for (std::size_t i = 0; i < v.size(); ++i)
    if (std::find(v.begin() + std::ptrdiff_t(i) + 1, v.end(), v[i]) != v.end()) return true;
  return false;
}

// The entry and what is under it, by the path below it ("" for itself).
Foto Bajo(const Foto& foto, const std::string& nombre) {
  Foto r;
  for (const auto& [ruta, bytes] : foto)
    if (ruta == nombre || ruta.starts_with(nombre + "/")) r[ruta.substr(nombre.size())] = bytes;
  return r;
}

// An entry as lstat sees it, or nothing.
struct Nodo {
  bool hay = false;
  struct stat st {};
  bool Regular() const { return hay && S_ISREG(st.st_mode); }
  bool Carpeta() const { return hay && S_ISDIR(st.st_mode); }
};
Nodo Ver(const std::string& ruta) {
  Nodo n;
  n.hay = lstat(ruta.c_str(), &n.st) == 0;
  return n;
}
bool Mismo(const Nodo& a, const Nodo& b) {
  return a.hay && b.hay && a.st.st_dev == b.st.st_dev && a.st.st_ino == b.st.st_ino;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  const std::string entrada(reinterpret_cast<const char*>(datos), tamano);
  const std::size_t cero = entrada.find('\0');
  const std::string texto = entrada.substr(0, cero);
  const std::string que = "marca " + fuzz::Legible(texto);
  const std::optional<tarvelo::Marcadeintercambio> m = tarvelo::Leertextodemarca(texto);
  if (m) {
    if (!Seisletras(m->apartado, ".tarvelo-apartado-"))
      fuzz::Fallar(que + ": la carpeta de los viejos no es una de las nuestras");
    if (!m->nuevos.empty() && !Desempaquetado(m->nuevos))
      fuzz::Fallar(que + ": la carpeta de los nuevos no es una de las nuestras");
    for (const std::string& n : m->nombres)
      if (!Nombresimple(n) || !(n.ends_with(".dat") || n == tarvelo::kNotadeconjunto) || m->nuevos.empty())
        fuzz::Fallar(que + ": un archivo nuevo que no lo es: " + fuzz::Legible(n));
    for (const std::string& n : m->viejos)
      if (!Nombresimple(n) || !Delconjunto(n))
        fuzz::Fallar(que + ": un archivo viejo que no es del conjunto: " + fuzz::Legible(n));
    if (Repetidos(m->nombres) || Repetidos(m->viejos)) fuzz::Fallar(que + ": un nombre dos veces");
    if (tarvelo::Textodemarca(*m) != texto) fuzz::Fallar(que + ": escrita de nuevo no da el mismo texto");
  }

  // A mark that fills the reader's buffer is not read.
  if (texto.size() >= 64 * 1024) return 0;
  fuzz::Carpetatemporal raiz;
  const std::string carpeta = raiz.Ruta() + "datos/";
  if (mkdir(carpeta.c_str(), 0700) != 0 || !fuzz::Escribirarchivo(carpeta + tarvelo::kMarcadeintercambio, texto))
    fuzz::Fallar("no se pudo preparar la carpeta");

  // The folders the mark names (others for a mark refused), and the names
  // the entries take.
  const std::string apartado = m ? m->apartado : ".tarvelo-apartado-abc123";
  const std::string nuevos = m && !m->nuevos.empty() ? m->nuevos : ".tarvelo-def456";
  std::vector<std::string> nombres;
  if (m) {
    nombres = m->nombres;
    nombres.insert(nombres.end(), m->viejos.begin(), m->viejos.end());
  }
  for (const std::string& n : {apartado, nuevos, std::string("mat1.dat"), std::string("acma\xC3\xB1" "ana.dat"),
                               std::string("indice.dat"), std::string("tarvelo1.dat"), std::string(tarvelo::kArchivodiario),
                               std::string(tarvelo::kNotadeconjunto), std::string(tarvelo::kIdentidaddeconjunto),
                               std::string("Tarvelo_Log.log"), std::string(".tarvelo-abc123"),
                               std::string(".tarvelo-apartado-zzz999")})
    nombres.push_back(n);
  fuzz::Entrada resto(datos + std::min(tamano, cero == std::string::npos ? tamano : cero + 1),
                      cero == std::string::npos ? 0 : tamano - cero - 1);
  std::string ultimo;  // the file made last
  for (int k = 0; k < 32 && !resto.Vacia(); ++k) {
    const int donde = resto.Byte() % 3;
    const std::string& nombre = nombres[resto.Byte() % nombres.size()];
    const std::uint8_t que_es = resto.Byte();
    std::string dentro = carpeta;
    if (donde) {
      dentro += (donde == 1 ? apartado : nuevos) + "/";
      mkdir(dentro.c_str(), 0700);
      if (!Ver(dentro).Carpeta()) continue;
    }
    const std::string ruta = dentro + nombre;
    if (Ver(ruta).hay) continue;
    switch (que_es % 5) {
      case 0:
        fuzz::Escribirarchivo(ruta, "bytes " + std::to_string(que_es / 5));
        ultimo = ruta;
        break;
      case 1:
        mkdir(ruta.c_str(), 0700);
        break;
      case 2:
        if (symlink("fuera", ruta.c_str()) != 0) fuzz::Fallar("no se pudo hacer un enlace");
        break;
      case 3:
        if (ultimo.empty() || link(ultimo.c_str(), ruta.c_str()) != 0) {
          fuzz::Escribirarchivo(ruta, "otro");
          ultimo = ruta;
        }
        break;
      default:
        mkfifo(ruta.c_str(), 0600);
    }
  }

  const std::string a = carpeta + apartado + "/", n = carpeta + nuevos + "/";
  std::map<std::string, Nodo> nodos;  // what each name of the mark was, before
  if (m)
    for (const std::string& x : nombres)
      for (const std::string& c : {carpeta, a, n}) nodos[c + x] = Ver(c + x);
  const Nodo habiaapartado = Ver(a), habianuevos = Ver(n);
  const Foto antes = fuzz::Instantanea(carpeta);
  const tarvelo::Restos r = tarvelo::Terminarintercambio(carpeta);
  const Foto despues = fuzz::Instantanea(carpeta);
  const std::string cambios = "\n" + fuzz::Diferencias(antes, despues);

  if (!m) {
    if (!r.noencaja || r.error != EINVAL || antes != despues)
      fuzz::Fallar(que + ": rechazada, pero no se dijo o la carpeta cambió:" + cambios);
    return 0;
  }
  if (r.noencaja) {
    if (r.error != EINVAL || antes != despues) fuzz::Fallar(que + ": no encaja, pero algo cambió:" + cambios);
    if (!r.archivo.starts_with(carpeta) || r.archivo.size() == carpeta.size() || Ver(r.archivo).hay == r.falta)
      fuzz::Fallar(que + ": no encaja, y no se nombró lo que no encaja: " + fuzz::Legible(r.archivo));
    return 0;
  }
  if (r.error || r.errormarca)
    fuzz::Fallar(que + ": encajaba, y no se pudo terminar: " + std::to_string(r.error) + " " +
                 fuzz::Legible(r.archivo) + cambios);
  if (!habiaapartado.hay) {
    Foto sinmarca = antes;
    sinmarca.erase(tarvelo::kMarcadeintercambio);
    if (r.cambiado || despues != sinmarca)
      fuzz::Fallar(que + ": la marca de un intercambio terminado no se fue sola:" + cambios);
    return 0;
  }

  // Undone.
  const std::string nombrenuevos = m->nuevos.empty() ? std::string() : m->nuevos;
  if (despues.count(tarvelo::kMarcadeintercambio) || !Bajo(despues, apartado).empty() ||
      (!nombrenuevos.empty() && !Bajo(despues, nombrenuevos).empty()))
    fuzz::Fallar(que + ": deshecho, y quedó la marca o una de sus carpetas:" + cambios);
  for (const std::string& o : m->viejos) {
    const Foto era = nodos[a + o].hay ? Bajo(antes, apartado + "/" + o) : Bajo(antes, o);
    if (Bajo(despues, o) != era) fuzz::Fallar(que + ": el archivo viejo no volvió como era: " + fuzz::Legible(o) + cambios);
  }
  // A regular file under a new name gone: only a copy in hand.
  const auto copia = [&](const std::string& x) {
    return habianuevos.Carpeta() && (!nodos[n + x].hay || Mismo(nodos[n + x], nodos[carpeta + x]));
  };
  for (const std::string& x : m->nombres) {
    const Nodo& c = nodos[carpeta + x];
    const bool reemplazado = Esta(m->viejos, x) ? nodos[a + x].hay && c.hay && !Mismo(c, nodos[a + x]) : c.Regular();
    if (reemplazado && !(c.Regular() && copia(x)))
      fuzz::Fallar(que + ": se borró un archivo que no era una copia nueva: " + fuzz::Legible(x) + cambios);
    // An old file in place is never the new copy, linked from its folder.
    if (Esta(m->viejos, x) && !nodos[a + x].hay && Mismo(c, nodos[n + x]))
      fuzz::Fallar(que + ": la copia nueva quedó como archivo viejo: " + fuzz::Legible(x) + cambios);
  }
  // Nothing else changed.
  std::vector<std::string> propios = m->viejos;
  propios.insert(propios.end(), m->nombres.begin(), m->nombres.end());
  for (const std::string& x : {std::string(tarvelo::kMarcadeintercambio), apartado, nombrenuevos}) propios.push_back(x);
  for (const Foto* f : {&antes, &despues})
    for (const auto& [ruta, bytes] : *f) {
      const std::string entrada = ruta.substr(0, ruta.find('/'));
      if (!Esta(propios, entrada) && Bajo(antes, entrada) != Bajo(despues, entrada))
        fuzz::Fallar(que + ": deshecho, y cambió lo que no nombra: " + fuzz::Legible(entrada) + cambios);
      if (Esta(m->nombres, entrada) && !Esta(m->viejos, entrada) && !nodos[carpeta + entrada].Regular() &&
          Bajo(antes, entrada) != Bajo(despues, entrada))
        fuzz::Fallar(que + ": deshecho, y cambió lo que no era una copia: " + fuzz::Legible(entrada) + cambios);
    }
  // The old set, and only what a swap never moves, under the set's names.
  for (const auto& [ruta, bytes] : despues) {
    if (ruta.find('/') != std::string::npos && ruta.find('/') + 1 != ruta.size()) continue;
    const std::string entrada = ruta.substr(0, ruta.find('/'));
    if (!Delconjunto(entrada) || Esta(m->viejos, entrada)) continue;
    const Nodo e = Ver(carpeta + entrada);
    const bool ajeno = entrada == tarvelo::kArchivodiario ? false
                       : entrada.ends_with(".dat")       ? e.Carpeta()
                                                         : !e.Regular();
    if (!ajeno) fuzz::Fallar(que + ": deshecho, y quedó junto al conjunto viejo lo que no es suyo: " +
                             fuzz::Legible(entrada) + cambios);
  }
  return 0;
}
