#include "sets/intercambio.h"

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "sets/archivodeconjunto.h"

namespace tarvelo {
namespace {

constexpr char kPrefijoprivado[] = ".tarvelo-";

Funcionderenombrado renombrado = nullptr;

int Mover(const std::string& origen, const std::string& destino) {
  return renombrado ? renombrado(origen.c_str(), destino.c_str())
                    : rename(origen.c_str(), destino.c_str());
}

// The names in a folder, "." and ".." left out. Throws Fallodesistema.
std::vector<std::string> Nombres(const std::string& carpeta) {
  std::vector<std::string> nombres;
  DIR* dir = carpeta.empty() ? nullptr : opendir(carpeta.c_str());
  if (!dir) throw Fallodesistema{carpeta.empty() ? ENOENT : errno};
  for (;;) {
    errno = 0;
    dirent* e = readdir(dir);
    if (!e) break;
    std::string nombre = e->d_name;
    if (nombre != "." && nombre != "..") nombres.push_back(std::move(nombre));
  }
  int e = errno;
  closedir(dir);
  if (e) throw Fallodesistema{e};
  return nombres;
}

// A folder itself, not a link to one.
bool Escarpetareal(const std::string& ruta) {
  struct stat st;
  return lstat(ruta.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Deletes a private folder: its entries (never followed) and itself.
void Borrarcarpeta(const std::string& ruta) {
  try {
    for (const std::string& n : Nombres(ruta)) unlink((ruta + n).c_str());
  } catch (const Fallodesistema&) {
  }
  rmdir(ruta.c_str());
}

}  // namespace

Carpetaprivada::Carpetaprivada(const std::string& carpeta) {
  if (carpeta.empty() || carpeta[0] != '/') {
    error = ENOENT;
    return;
  }
  std::string plantilla = carpeta + kPrefijoprivado + "XXXXXX";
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

void Limpiarrestos(const std::string& carpeta) {
  try {
    for (const std::string& n : Nombres(carpeta))
      if (n.starts_with(kPrefijoprivado) && Escarpetareal(carpeta + n))
        Borrarcarpeta(carpeta + n + "/");
  } catch (const Fallodesistema&) {
    // Only tidying: the operation that follows reports a folder it cannot use.
  }
}

std::vector<std::string> Archivosdedatos(const std::string& carpeta) {
  std::vector<std::string> datos;
  for (std::string& n : Nombres(carpeta))
    if (n.ends_with(".dat") && !Escarpetareal(carpeta + n)) datos.push_back(std::move(n));
  return datos;
}

Apartado::Apartado(std::string carpeta_) : carpeta(std::move(carpeta_)) {}

Apartado::~Apartado() {
  if (!movidos.empty() && !Restaurar() && privada) privada->Conservar();
}

bool Apartado::Apartar() {
  std::vector<std::string> nombres;
  try {
    nombres = Archivosdedatos(carpeta);
  } catch (const Fallodesistema& f) {
    error = f.codigo;
    return false;
  }
  privada = std::make_unique<Carpetaprivada>(carpeta);
  if (!privada->Creada()) {
    error = privada->Error();
    return false;
  }
  for (const std::string& n : nombres) {
    if (Mover(carpeta + n, privada->Ruta() + n) != 0) {
      if (errno == ENOENT) continue;  // gone already: nothing to clear
      error = errno;
      if (!Restaurar()) privada->Conservar();
      return false;
    }
    movidos.push_back(n);
  }
  return true;
}

bool Apartado::Restaurar() {
  bool todo = true;
  std::vector<std::string> quedan;
  for (const std::string& n : movidos) {
    if (Mover(privada->Ruta() + n, carpeta + n) != 0) {
      todo = false;
      quedan.push_back(n);
    }
  }
  movidos = std::move(quedan);
  return todo;
}

void Apartado::Descartar() {
  movidos.clear();
  privada.reset();
}

int Intercambiar(const std::string& carpeta, const std::string& nuevos,
                 const std::vector<std::string>& nombres) {
  Apartado viejo(carpeta);
  if (!viejo.Apartar()) return viejo.Error();
  for (std::size_t k = 0; k < nombres.size(); ++k) {
    if (Mover(nuevos + nombres[k], carpeta + nombres[k]) != 0) {
      int e = errno;
      for (std::size_t j = 0; j < k; ++j) unlink((carpeta + nombres[j]).c_str());
      return e;  // the old files come back as `viejo` ends
    }
  }
  viejo.Descartar();
  return 0;
}

}  // namespace tarvelo
