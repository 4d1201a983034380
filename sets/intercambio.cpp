#include "sets/intercambio.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "sets/archivodeconjunto.h"
#include "store/es.h"

namespace tarvelo {
namespace {

Funcionderenombrado renombrado = nullptr;

int Mover(const std::string& origen, const std::string& destino) {
  return renombrado ? renombrado(origen.c_str(), destino.c_str())
                    : rename(origen.c_str(), destino.c_str());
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
  if (renameat2(AT_FDCWD, origen.c_str(), AT_FDCWD, destino.c_str(), RENAME_NOREPLACE) == 0)
    return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without that rename: a hard link refuses a taken name too.
  if (link(origen.c_str(), destino.c_str()) != 0) return errno;
  unlink(origen.c_str());
  return 0;
}

// Puts back the files of a folder of moved-aside files, as Limpiarrestos
// says. True when one came back.
bool Devolverapartados(const std::string& carpeta, const std::string& apartado) {
  bool devuelto = false;
  try {
    for (const std::string& n : Nombresdecarpeta(apartado)) {
      if (!n.ends_with(".dat") || !Esarchivoregular(apartado + n)) continue;
      const int e = Moversinreemplazar(apartado + n, carpeta + n);
      if (e == 0)
        devuelto = true;
      else if (e == EEXIST && Mismosbytes(apartado + n, carpeta + n))
        unlink((apartado + n).c_str());
    }
  } catch (const Fallodesistema&) {
  }
  rmdir(apartado.c_str());  // only once nothing is left in it
  return devuelto;
}

// Deletes a private folder: its entries (never followed) and itself.
void Borrarcarpeta(const std::string& ruta) {
  try {
    for (const std::string& n : Nombresdecarpeta(ruta)) unlink((ruta + n).c_str());
  } catch (const Fallodesistema&) {
  }
  rmdir(ruta.c_str());
}

}  // namespace

Carpetaprivada::Carpetaprivada(const std::string& carpeta, const char* prefijo) {
  if (carpeta.empty() || carpeta[0] != '/') {
    error = ENOENT;
    return;
  }
  std::string plantilla = carpeta + prefijo + "XXXXXX";
  if (mkdtemp(plantilla.data()) == nullptr) {  // 0700
    error = errno;
    return;
  }
  ruta = plantilla + "/";
}

Carpetaprivada::~Carpetaprivada() {
  if (Creada() && !conservar) Borrarcarpeta(ruta);
}

void Establecerrenombrado(Funcionderenombrado funcion) { renombrado = funcion; }

bool Limpiarrestos(const std::string& carpeta) {
  bool devuelto = false;
  try {
    for (const std::string& n : Nombresdecarpeta(carpeta)) {
      if (!Escarpetareal(carpeta + n)) continue;
      // The longer prefix first: it begins with the other one.
      if (n.starts_with(kPrefijoapartado))
        devuelto = Devolverapartados(carpeta, carpeta + n + "/") || devuelto;
      else if (n.starts_with(kPrefijodesempaquetado))
        Borrarcarpeta(carpeta + n + "/");
    }
  } catch (const Fallodesistema&) {
    // Only tidying: the operation that follows reports a folder it cannot use.
  }
  return devuelto;
}

std::vector<std::string> Archivosdedatos(const std::string& carpeta) {
  std::vector<std::string> datos;
  for (std::string& n : Nombresdecarpeta(carpeta))
    if (n.ends_with(".dat") && !Escarpetareal(carpeta + n)) datos.push_back(std::move(n));
  return datos;
}

Apartado::Apartado(std::string carpeta_) : carpeta(std::move(carpeta_)) {}

Apartado::~Apartado() {
  // A restore that failed once has been told with its folder: not tried again here.
  if (!movidos.empty() && conservada.empty()) Restaurar();
}

bool Apartado::Apartar() {
  std::vector<std::string> nombres;
  try {
    nombres = Archivosdedatos(carpeta);
  } catch (const Fallodesistema& f) {
    error = f.codigo;
    return false;
  }
  privada = std::make_unique<Carpetaprivada>(carpeta, kPrefijoapartado);
  if (!privada->Creada()) {
    error = privada->Error();
    return false;
  }
  for (const std::string& n : nombres) {
    if (Mover(carpeta + n, privada->Ruta() + n) != 0) {
      if (errno == ENOENT) continue;  // gone already: nothing to clear
      error = errno;
      Restaurar();
      return false;
    }
    movidos.push_back(n);
  }
  return true;
}

bool Apartado::Restaurar() {
  std::vector<std::string> quedan;
  for (const std::string& n : movidos)
    if (Mover(privada->Ruta() + n, carpeta + n) != 0) quedan.push_back(n);
  movidos = std::move(quedan);
  if (movidos.empty()) return true;
  // The folder is all that holds these files now: it stays, and is named.
  privada->Conservar();
  conservada = privada->Ruta();
  return false;
}

void Apartado::Descartar() {
  movidos.clear();
  privada.reset();
}

Resultadodeintercambio Intercambiar(const std::string& carpeta, const std::string& nuevos,
                                    const std::vector<std::string>& nombres) {
  Apartado viejo(carpeta);
  if (!viejo.Apartar()) return {viejo.Error(), viejo.Conservada()};
  for (std::size_t k = 0; k < nombres.size(); ++k) {
    if (Mover(nuevos + nombres[k], carpeta + nombres[k]) != 0) {
      int e = errno;
      for (std::size_t j = 0; j < k; ++j) unlink((carpeta + nombres[j]).c_str());
      viejo.Restaurar();
      return {e, viejo.Conservada()};
    }
  }
  viejo.Descartar();
  return {};
}

}  // namespace tarvelo
