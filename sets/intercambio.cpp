#include "sets/intercambio.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "sets/archivodeconjunto.h"
#include "store/diario.h"
#include "store/es.h"
#include "store/protegidos.h"
#include "store/sistema.h"

namespace tarvelo {
namespace {

// What the mark says: written before the first move, removed after the last.
constexpr std::string_view kCabeceradelamarca = "tarvelo-intercambio 1";
Funcionderenombrado renombrado = nullptr;

int Mover(const std::string& origen, const std::string& destino) {
  return renombrado ? renombrado(origen.c_str(), destino.c_str())
                    : sistema::Renombrar(origen.c_str(), destino.c_str());
}

// The entry is there, whatever it is (links not followed).
bool Hay(const std::string& ruta) {
  struct stat st;
  return lstat(ruta.c_str(), &st) == 0;
}

// A folder itself, not a link to one.
bool Escarpetareal(const std::string& ruta) {
  struct stat st;
  return lstat(ruta.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A regular file itself, not a link to one.
bool Esarchivoregular(const std::string& ruta) {
  struct stat st;
  return lstat(ruta.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The two regular files hold the same bytes (links are not followed).
bool Mismosbytes(const std::string& a, const std::string& b) {
  constexpr int kModo = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  es::Descriptor fa(open(a.c_str(), kModo)), fb(open(b.c_str(), kModo));
  struct stat sa, sb;
  if (!fa.Abierto() || !fb.Abierto() || fstat(fa.fd, &sa) != 0 || fstat(fb.fd, &sb) != 0 ||
      !S_ISREG(sa.st_mode) || !S_ISREG(sb.st_mode) || sa.st_size != sb.st_size)
    return false;
  std::vector<char> ba(64 * 1024), bb(64 * 1024);
  for (;;) {
    ssize_t na = es::Leer(fa.fd, ba.data(), ba.size());
    ssize_t nb = es::Leer(fb.fd, bb.data(), bb.size());
    if (na < 0 || na != nb) return false;
    if (na == 0) return true;
    if (!std::equal(ba.begin(), ba.begin() + na, bb.begin())) return false;
  }
}

// Moves a file to a name where nothing may be yet: an entry already there is
// never replaced. Gives 0 or the errno (EEXIST for a name taken).
int Moversinreemplazar(const std::string& origen, const std::string& destino) {
  if (sistema::Renombrarsinreemplazar(origen.c_str(), destino.c_str()) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without that rename: a hard link refuses a taken name too.
  if (sistema::Enlazar(origen.c_str(), destino.c_str()) != 0) return errno;
  sistema::Borrar(origen.c_str());
  return 0;
}

// Puts back the files of a folder of moved-aside files: each where its name
// is free; one whose namesake holds the same bytes is deleted; the folder
// goes once nothing is left in it. True when one came back.
bool Devolverapartados(const std::string& carpeta, const std::string& apartado) {
  bool devuelto = false;
  try {
    for (const std::string& n : Nombresdecarpeta(apartado)) {
      if (!n.ends_with(".dat") || !Esarchivoregular(apartado + n)) continue;
      const int e = Moversinreemplazar(apartado + n, carpeta + n);
      if (e == 0)
        devuelto = true;
      else if (e == EEXIST && Mismosbytes(apartado + n, carpeta + n))
        sistema::Borrar((apartado + n).c_str());
    }
  } catch (const Fallodesistema&) {
  }
  sistema::Borrarcarpeta(apartado.c_str());  // only once nothing is left in it
  return devuelto;
}

// Deletes a private folder: its entries (never followed) and itself. 0, or
// the errno of the first entry or of the folder that stayed.
int Borrarcarpeta(const std::string& ruta) {
  int error = 0;
  try {
    for (const std::string& n : Nombresdecarpeta(ruta))
      if (sistema::Borrar((ruta + n).c_str()) != 0 && errno != ENOENT && !error) error = errno;
  } catch (const Fallodesistema& f) {
    if (f.codigo == ENOENT) return 0;
    error = f.codigo;
  }
  if (sistema::Borrarcarpeta(ruta.c_str()) != 0 && errno != ENOENT && !error) error = errno;
  return error;
}

// ---------------------------------------------------------------------------
// The mark.

struct Marca {
  std::string apartado;              // folder name in the data folder
  std::string nuevos;                // folder name; empty when the new set has no file
  std::vector<std::string> nombres;  // the new files' names
};

// A name the mark may carry: one entry of the data folder, never a path.
bool Nombresimple(std::string_view n) {
  if (n.empty() || n == "." || n == ".." || n.size() > 255) return false;
  for (char c : n)
    if (c == '/' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

std::string Textodemarca(const Marca& m) {
  std::string t = std::string(kCabeceradelamarca) + "\n" + m.apartado + "\n" + m.nuevos + "\n";
  for (const std::string& n : m.nombres) t += n + "\n";
  return t;
}

// The mark in the data folder, when there is one that reads as ours. A mark
// that does not (cut short by hand, or not ours) names nothing.
std::optional<Marca> Leermarca(const std::string& carpeta, bool& hay) {
  const std::string ruta = carpeta + kMarcadeintercambio;
  hay = Hay(ruta);
  if (!hay) return std::nullopt;
  es::Descriptor fd(es::Abrirarchivoregular(ruta, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.Abierto()) return std::nullopt;
  std::string texto(64 * 1024, '\0');
  const ssize_t n = es::Leer(fd.fd, texto.data(), texto.size());
  if (n <= 0 || std::size_t(n) == texto.size()) return std::nullopt;
  texto.resize(std::size_t(n));
  if (texto.back() != '\n') return std::nullopt;
  std::vector<std::string> lineas;
  for (std::size_t i = 0, j; i < texto.size(); i = j + 1) {
    j = texto.find('\n', i);
    lineas.push_back(texto.substr(i, j - i));
  }
  if (lineas.size() < 3 || lineas[0] != kCabeceradelamarca) return std::nullopt;
  Marca m{lineas[1], lineas[2], {lineas.begin() + 3, lineas.end()}};
  if (!Nombresimple(m.apartado) || !m.apartado.starts_with(kPrefijoapartado)) return std::nullopt;
  if (!m.nuevos.empty() && (!Nombresimple(m.nuevos) || !m.nuevos.starts_with(kPrefijodesempaquetado) ||
                            m.nuevos.starts_with(kPrefijoapartado)))
    return std::nullopt;
  for (const std::string& n : m.nombres)
    if (!Nombresimple(n) || !n.ends_with(".dat") || (m.nuevos.empty())) return std::nullopt;
  return m;
}

// Ends the swap the mark describes. Gives 0 or the errno of the step that failed.
int Terminar(const std::string& carpeta, const Marca& m) {
  const std::string apartado = carpeta + m.apartado + "/";
  const std::string nuevos = m.nuevos.empty() ? std::string() : carpeta + m.nuevos + "/";
  bool alguno = false;    // a new file has left its folder
  bool perdido = false;   // a new file is nowhere: the swap cannot be finished
  for (const std::string& n : m.nombres) {
    if (Hay(nuevos + n)) continue;
    alguno = true;
    if (!Hay(carpeta + n)) perdido = true;
  }
  if (perdido) {
    // Undo: the new files that came in go back out, the old ones come back.
    for (const std::string& n : m.nombres)
      if (!Hay(nuevos + n) && Hay(carpeta + n) && sistema::Borrar((carpeta + n).c_str()) != 0 &&
          errno != ENOENT)
        return errno;
    if (Escarpetareal(apartado)) {
      Devolverapartados(carpeta, apartado);
      if (Escarpetareal(apartado)) return EEXIST;  // some file of the old set stays aside
    }
  } else {
    // Finish. Until a new file has come in, the data folder may still hold
    // old files: they go aside first, as the swap did with them.
    if (!alguno) {
      if (!Escarpetareal(apartado) && !Creardirectorioprotegido(apartado)) return errno;
      std::vector<std::string> viejos;
      try {
        viejos = Archivosdedatos(carpeta);
      } catch (const Fallodesistema& f) {
        return f.codigo;
      }
      for (const std::string& n : viejos)
        if (Moversinreemplazar(carpeta + n, apartado + n) != 0 && errno != ENOENT) return errno;
    }
    for (const std::string& n : m.nombres)
      if (Hay(nuevos + n) && Moversinreemplazar(nuevos + n, carpeta + n) != 0) return errno;
    if (sistema::Borrar((carpeta + kArchivodiario).c_str()) != 0 && errno != ENOENT) return errno;
    if (int e = Borrarcarpeta(apartado)) return e;
  }
  if (!nuevos.empty())
    if (int e = Borrarcarpeta(nuevos)) return e;
  if (sistema::Borrar((carpeta + kMarcadeintercambio).c_str()) != 0 && errno != ENOENT) return errno;
  return 0;
}

}  // namespace

Carpetaprivada::Carpetaprivada(const std::string& carpeta, const char* prefijo) {
  if (carpeta.empty() || carpeta[0] != '/') {
    error = ENOENT;
    return;
  }
  std::string plantilla = carpeta + prefijo + "XXXXXX";
  if (sistema::Crearcarpetaunica(plantilla.data()) == nullptr) {  // 0700
    error = errno;
    return;
  }
  ruta = plantilla + "/";
}

Carpetaprivada::~Carpetaprivada() {
  if (Creada() && !conservar) Borrarcarpeta(ruta);
}

void Establecerrenombrado(Funcionderenombrado funcion) { renombrado = funcion; }

Restos Terminarintercambio(const std::string& carpeta) {
  Restos r;
  bool hay = false;
  const std::optional<Marca> marca = Leermarca(carpeta, hay);
  if (!hay) return r;
  if (!marca) {
    // Not a mark of ours: it names no folder, and the folders it might have
    // meant are tidied as any left without a mark.
    sistema::Borrar((carpeta + kMarcadeintercambio).c_str());
    return r;
  }
  r.error = Terminar(carpeta, *marca);
  if (r.error) {
    r.cambiado = true;
    r.conservada = carpeta + (Escarpetareal(carpeta + marca->apartado) ? marca->apartado : marca->nuevos) + "/";
  }
  return r;
}

Restos Limpiarrestos(const std::string& carpeta) {
  Restos r = Terminarintercambio(carpeta);
  // Folders a swap that could not be ended still needs are left alone.
  if (r.error) return r;
  try {
    for (const std::string& n : Nombresdecarpeta(carpeta)) {
      if (!Escarpetareal(carpeta + n)) continue;
      // The longer prefix first: it begins with the other one.
      if (n.starts_with(kPrefijoapartado))
        r.cambiado = Devolverapartados(carpeta, carpeta + n + "/") || r.cambiado;
      else if (n.starts_with(kPrefijodesempaquetado))
        Borrarcarpeta(carpeta + n + "/");
    }
  } catch (const Fallodesistema&) {
    // Only tidying: the operation that follows reports a folder it cannot use.
  }
  return r;
}

Restosdelinicio Recogerrestosdelinicio(const std::string& carpeta, Accesoaarchivos& acceso) {
  Restosdelinicio r;
  Borrartemporales(carpeta);
  // The work copy of a save or an open that never ended: a whole copy of a
  // set, of no use once its run is gone.
  if (Esarchivoregular(carpeta + kArchivotemporal)) sistema::Borrar((carpeta + kArchivotemporal).c_str());
  r.restos = Limpiarrestos(carpeta);
  // Not while a swap is still part-way: the files the journal names are not
  // all where it left them.
  if (!r.restos.error) r.cambio = Terminarcambiopendiente(carpeta, acceso);
  return r;
}

std::vector<std::string> Archivosdedatos(const std::string& carpeta) {
  std::vector<std::string> datos;
  for (std::string& n : Nombresdecarpeta(carpeta))
    if (n.ends_with(".dat") && !Escarpetareal(carpeta + n)) datos.push_back(std::move(n));
  return datos;
}

Resultadodeintercambio Intercambiar(const std::string& carpeta, const std::string& nuevos,
                                    const std::vector<std::string>& nombres) {
  // A swap cut short and not yet ended keeps its folders: no second swap over it.
  const Restos restos = Terminarintercambio(carpeta);
  if (restos.error) return {restos.error, {}, restos.conservada};
  std::vector<std::string> viejos;
  try {
    viejos = Archivosdedatos(carpeta);
  } catch (const Fallodesistema& f) {
    return {f.codigo, {}, {}};
  }
  auto apartado = std::make_unique<Carpetaprivada>(carpeta, kPrefijoapartado);
  if (!apartado->Creada()) return {apartado->Error(), {}, {}};
  const auto nombre = [&carpeta](const std::string& ruta) {
    return ruta.substr(carpeta.size(), ruta.size() - carpeta.size() - 1);
  };
  Marca marca{nombre(apartado->Ruta()), nuevos.empty() ? std::string() : nombre(nuevos), nombres};
  const std::string texto = Textodemarca(marca);
  if (int e = Reemplazararchivo(carpeta + kMarcadeintercambio, texto.data(), texto.size())) return {e, {}, {}};

  std::vector<std::string> apartados, puestos;
  // Back to the old set whole: the new files that came in go back to their
  // folder (a copy that cannot is deleted), then the old ones come back; the
  // mark goes last. A run killed on the way is ended from the mark, forward.
  const auto deshacer = [&](int error, std::string ruta) -> Resultadodeintercambio {
    for (const std::string& n : puestos)
      if (Mover(carpeta + n, nuevos + n) != 0) sistema::Borrar((carpeta + n).c_str());
    std::string conservada;
    std::vector<std::string> quedan;
    for (const std::string& n : apartados)
      if (Mover(apartado->Ruta() + n, carpeta + n) != 0) quedan.push_back(n);
    if (!quedan.empty()) {
      // The folder is all that holds these files now: it stays, and is named.
      apartado->Conservar();
      conservada = apartado->Ruta();
    }
    sistema::Borrar((carpeta + kMarcadeintercambio).c_str());
    return {error, std::move(ruta), std::move(conservada)};
  };
  for (const std::string& n : viejos) {
    if (Mover(carpeta + n, apartado->Ruta() + n) != 0) {
      if (errno == ENOENT) continue;  // gone already: nothing to clear
      return deshacer(errno, {});
    }
    apartados.push_back(n);
  }
  for (const std::string& n : nombres) {
    if (Mover(nuevos + n, carpeta + n) != 0) {
      // A folder of that name is no file of the old set: it stays, and is named.
      const int error = errno;
      return deshacer(error, Escarpetareal(carpeta + n) ? carpeta + n : std::string());
    }
    puestos.push_back(n);
  }
  // Done: the old set and its journal go, and the mark last.
  sistema::Borrar((carpeta + kArchivodiario).c_str());
  apartado.reset();
  sistema::Borrar((carpeta + kMarcadeintercambio).c_str());
  return {};
}

}  // namespace tarvelo
