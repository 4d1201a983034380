// Opening a set file into a data folder that already holds a working set.
// Invariants: the chosen file is only read; a refused open leaves the data
// folder byte-identical (every entry, name, bytes and mode) and says why; an
// accepted one leaves exactly the set's members (UTF-8 names, their bytes
// from the set, owner-only) in place of the old ".dat" files, the set's note
// naming the file chosen, every other entry as it was, and no work copy or
// unpacking folder behind; a set whose header reads sound, no member larger
// than a data file of its name can be, opens.
//
// Input: one byte (bits 0-1: how many working files, bit 2: a log file
// beside them, bits 3-4: the chosen path is the set file, a symbolic link to
// it, a folder or a named pipe); for each working file a byte choosing its
// name and its bytes (a length byte first); the rest is the set file.
#include <stdio.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <map>
#include <string>

#include "durable/intercambio.h"
#include "sets/abrir.h"
#include "sets/archivodeconjunto.h"
#include "sets/nota.h"
#include "store/directorios.h"
#include "store/texto.h"
#include "tests/fuzz/comun.h"

namespace {

// Names a working set holds (UTF-8, as on disk), and two that are not its
// members.
const char* const kNombres[] = {"acma\u00F1ana.dat", "actarde.dat", "acnoche.dat", "mat1.dat",
                                "mat2.dat",          "mat3.dat",    "indice.dat",  "tarvelo1.dat",
                                "otro.dat",          "nota.DAT"};

// The members a set file holds by its header, as the open should leave them.
std::map<std::string, std::string> Miembros(const std::string& bytes, bool& sano) {
  std::map<std::string, std::string> r;
  int fd = memfd_create("conjunto", MFD_CLOEXEC);
  if (fd < 0 || write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) {
    if (fd >= 0) close(fd);
    sano = false;
    return r;
  }
  const tarvelo::Contenidodeconjunto c = tarvelo::Leercabecera(fd, bytes.size());
  close(fd);
  sano = c.defecto == tarvelo::Defectodeconjunto::ninguno && !tarvelo::Miembrodemasiado(c);
  for (const auto& m : c.miembros)
    r[tarvelo::Nombreendisco(m.nombre)] = bytes.substr(m.posicion, m.tamano);
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  fuzz::Entrada entrada(datos, tamano);
  const std::uint8_t forma = entrada.Byte();
  std::map<std::string, std::string> trabajo;
  for (int i = 0; i < (forma & 3); ++i) {
    const char* nombre = kNombres[entrada.Byte() % std::size(kNombres)];
    trabajo[nombre] = entrada.Trozo(255);
  }
  if (forma & 4) trabajo["Tarvelo_Log.log"] = "16/12/2026 14:05:09 registro\r\n";
  const std::string conjunto = entrada.Resto();

  fuzz::Carpetatemporal raiz;
  fuzz::Entornodedatos entorno(raiz.Ruta());
  const std::string carpeta =
      tarvelo::Verificardirectoriodedatos(tarvelo::Directoriodelfabricante());
  for (const auto& [nombre, bytes] : trabajo)
    if (!fuzz::Escribirarchivo(carpeta + nombre, bytes))
      fuzz::Fallar("no se pudo preparar " + nombre);
  const std::string guardado = raiz.Ruta() + "conjunto.tvl";
  const std::string archivo = raiz.Ruta() + "elegido.tvl";
  if (!fuzz::Escribirarchivo(guardado, conjunto)) fuzz::Fallar("no se pudo escribir el conjunto");
  const int clase = (forma >> 3) & 3;
  const bool hecho = clase == 0   ? rename(guardado.c_str(), archivo.c_str()) == 0
                     : clase == 1 ? symlink(guardado.c_str(), archivo.c_str()) == 0
                     : clase == 2 ? mkdir(archivo.c_str(), 0700) == 0
                                  : mkfifo(archivo.c_str(), 0600) == 0;
  if (!hecho) fuzz::Fallar("no se pudo preparar el archivo elegido");

  const auto antes = fuzz::Instantanea(carpeta);
  const tarvelo::Resultadodeapertura r =
      tarvelo::Ponerconjunto(carpeta, tarvelo::Convertiracadenaancha(archivo));
  const auto despues = fuzz::Instantanea(carpeta);
  const std::string que = "conjunto " + fuzz::Legible(conjunto);
  if (clase < 2 && fuzz::Leerarchivo(clase == 0 ? archivo : guardado) != conjunto)
    fuzz::Fallar(que + ": abrirlo cambió el archivo elegido");

  bool sano = false;
  std::map<std::string, std::string> miembros = Miembros(conjunto, sano);
  // Only a regular file, or a link to one, is a set file.
  if (clase >= 2) {
    sano = false;
    miembros.clear();
  }
  if (!r.cambiado) {
    if (antes != despues)
      fuzz::Fallar(que + ": rechazado y la carpeta cambió:\n" + fuzz::Diferencias(antes, despues));
    if (!r.aviso) fuzz::Fallar(que + ": rechazado sin decir por qué");
    if (sano) fuzz::Fallar(que + ": una cabecera sana no se abrió");
    return 0;
  }
  if (r.aviso) fuzz::Fallar(que + ": abierto y con un aviso");
  if (!sano) fuzz::Fallar(que + ": abierto con una cabecera rechazada");
  std::map<std::string, std::string> esperado;
  for (const auto& [nombre, contenido] : antes)
    if (!nombre.ends_with(".dat")) esperado[nombre] = contenido;
  for (const auto& [nombre, bytes] : miembros) esperado[nombre] = " modo 600: " + bytes;
  // The set's note comes in with its files, naming the file chosen.
  esperado[tarvelo::kNotadeconjunto] = " modo 600: " + tarvelo::Textodenota(tarvelo::Convertiracadenaancha(archivo));
  if (despues != esperado)
    fuzz::Fallar(que + ": abierto, pero la carpeta no es el conjunto:\n" +
                 fuzz::Diferencias(esperado, despues));
  return 0;
}
