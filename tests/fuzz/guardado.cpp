// Saving a data folder into a set file and opening it again elsewhere.
// Invariants: saving never changes the data folder (but for a work copy left
// by an earlier save, which may go, and, when the save is made, a timetable
// that does not fit its shift's records, which goes, but for a symbolic link
// in its place, and is not packed, and the set's note, which names the set
// file); it
// succeeds exactly when every entry it
// must pack can be packed (every ".dat" entry of a name a set carries opens as
// a regular file, links followed: no folder or pipe named as a member, no
// folder as the work copy, no member whose name has no Windows-1252 form),
// and otherwise says why and leaves no set file; opening the saved set into
// an empty folder gives the same member files, byte for byte (a link's as
// the file it leads to), and the set's note naming it, and nothing else;
// saving that folder again gives the same set file, byte for byte.
//
// Input: a byte for the number of entries (0 to 7); each entry a kind byte
// (bits 0-1: file, folder, symbolic link, named pipe; bit 2: a name from a
// list, else raw bytes; bit 3: ".dat" appended to a raw name), the name (a
// list byte, or raw bytes with a length byte first) and, for a file, its
// bytes (a length byte first) and a repeat byte.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "durable/intercambio.h"
#include "sets/abrir.h"
#include "sets/archivodeconjunto.h"
#include "sets/guardar.h"
#include "sets/nota.h"
#include "store/archivosdeturno.h"
#include "store/directorios.h"
#include "store/reconstruccion.h"
#include "store/texto.h"
#include "store/vigencia.h"
#include "tests/fuzz/comun.h"

namespace {

// Names in UTF-8, as they are on disk.
const char* const kNombres[] = {"acma\u00F1ana.dat",
                                "mat1.dat",
                                "indice.dat",
                                "tarvelo1.dat",
                                "a\u00F1o.dat",   // ñ: one Windows-1252 byte
                                "\u20ACuro.dat",  // €: 0x80 in Windows-1252
                                "\u0101.dat",     // ā: no Windows-1252 byte
                                "?.dat",          // what ā becomes without one
                                "a b.dat",        // a blank: not carried
                                "\x01.dat",       // a control character: not carried
                                "\xFF.dat",       // not UTF-8
                                "temp.tvl",
                                "nota.DAT",
                                ".dat"};

enum Clase { kArchivo, kCarpeta, kEnlace, kTuberia };

struct Elemento {
  Clase clase;
  std::string bytes;
};

std::string Nombre(fuzz::Entrada& e, std::uint8_t tipo) {
  if (tipo & 4) return kNombres[e.Byte() % std::size(kNombres)];
  std::string n = e.Trozo(40);
  for (char& c : n)
    if (c == '/' || c == '\0') c = '_';
  if (tipo & 8) n += ".dat";
  // A hidden folder of that prefix is what an interrupted open leaves, and
  // every save tidies it away on purpose.
  if (n.starts_with(".tarvelo-")) n = "_" + n;
  return n == "." || n == ".." || n.empty() ? "_" : n;
}

// How a set carries an entry's name: its Windows-1252 form, when it has one
// and a set may hold it.
enum class Forma { fuera, llevado, sinforma };
Forma Formade(const std::string& nombre) {
  const std::u16string ancho = tarvelo::Utf8aUtf16(nombre);
  const std::string cp = tarvelo::Utf16aCp1252(ancho);
  if (!tarvelo::Nombredemiembrovalido(cp)) return Forma::fuera;
  if (tarvelo::Utf16aUtf8(ancho) != nombre || !tarvelo::Representableencp1252(ancho))
    return Forma::sinforma;
  return Forma::llevado;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  fuzz::Entrada entrada(datos, tamano);
  std::map<std::string, Elemento> elementos;
  for (int n = entrada.Byte() % 8; n > 0; --n) {
    const std::uint8_t tipo = entrada.Byte();
    const std::string nombre = Nombre(entrada, tipo);
    Elemento el{Clase(tipo & 3), {}};
    if (el.clase == kArchivo) {
      const std::string trozo = entrada.Trozo(255);
      for (int veces = 1 + 2 * entrada.Byte(); veces > 0; --veces) el.bytes += trozo;
    }
    elementos.emplace(nombre, el);
  }

  fuzz::Carpetatemporal raiz;
  fuzz::Entornodedatos entorno(raiz.Ruta());
  const std::string carpeta =
      tarvelo::Verificardirectoriodedatos(tarvelo::Directoriodelfabricante());
  const std::string fuera = raiz.Ruta() + "fuera";
  const std::string afuera = "fuera del conjunto";
  fuzz::Escribirarchivo(fuera, afuera);
  bool guardable = true;
  std::map<std::string, std::string> miembros;
  for (const auto& [nombre, el] : elementos) {
    const std::string ruta = carpeta + nombre;
    const Forma forma = nombre.ends_with(".dat") ? Formade(nombre) : Forma::fuera;
    bool hecho = false;
    switch (el.clase) {
      case kArchivo:
        hecho = fuzz::Escribirarchivo(ruta, el.bytes);
        if (forma == Forma::llevado) miembros[nombre] = el.bytes;
        if (forma == Forma::sinforma) guardable = false;
        break;
      case kCarpeta:
        hecho = mkdir(ruta.c_str(), 0700) == 0;
        // A folder where the work copy goes leaves no room for it.
        if (forma != Forma::fuera || nombre == tarvelo::kArchivotemporal) guardable = false;
        break;
      case kEnlace:
        // Read through, as the store reads it.
        hecho = symlink(fuera.c_str(), ruta.c_str()) == 0;
        if (forma == Forma::llevado) miembros[nombre] = afuera;
        if (forma == Forma::sinforma) guardable = false;
        break;
      case kTuberia:
        // Not a data file the store can read: never left out without a word.
        hecho = mkfifo(ruta.c_str(), 0600) == 0;
        if (forma != Forma::fuera) guardable = false;
        break;
    }
    if (!hecho) fuzz::Fallar("no se pudo preparar " + fuzz::Legible(nombre));
  }

  const std::string que = "carpeta de " + std::to_string(elementos.size()) + " entradas";
  const std::string archivo = raiz.Ruta() + "guardado.tvl";
  auto antes = fuzz::Instantanea(carpeta);
  // A save that is made deletes the timetables that do not fit their
  // records, and the set does not carry them.
  std::vector<std::string> descartadas;
  const tarvelo::Registrosdelacarpeta registros = tarvelo::Leerregistros(carpeta);
  for (std::int32_t turno = 1; turno <= 3; ++turno)
    if (tarvelo::Juzgarordenacion(carpeta, turno, registros[std::size_t(turno - 1)]).vigencia ==
        tarvelo::Vigencia::nocorresponde)
      descartadas.push_back(tarvelo::Archivosdelturno(turno).ordenacion);
  const tarvelo::Resultadodeguardado g =
      tarvelo::Guardarconjuntocomo(carpeta, tarvelo::Convertiracadenaancha(archivo));
  const auto despues = fuzz::Instantanea(carpeta);
  // A work copy an earlier save left behind may go, whatever it was.
  if (!despues.count(tarvelo::kArchivotemporal)) antes.erase(tarvelo::kArchivotemporal);
  if (g.guardado) {
    for (const std::string& nombre : descartadas) {
      // A symbolic link in its place is no file of ours: it stays.
      if (elementos.at(nombre).clase != kEnlace) antes.erase(nombre);
      miembros.erase(nombre);
    }
    antes[tarvelo::kNotadeconjunto] =
        " modo 600: " + tarvelo::Textodenota(tarvelo::Convertiracadenaancha(archivo));
  }
  if (antes != despues)
    fuzz::Fallar(que + ": guardar cambió la carpeta de datos:\n" +
                 fuzz::Diferencias(antes, despues));
  if (g.guardado != guardable)
    fuzz::Fallar(que + (guardable ? ": no se guardó" : ": se guardó con un miembro que no cabe"));
  if (!g.guardado) {
    if (!g.aviso) fuzz::Fallar(que + ": no se guardó y no dice por qué");
    if (fuzz::Existe(archivo)) fuzz::Fallar(que + ": no se guardó y dejó el archivo");
    return 0;
  }

  const std::string segunda = raiz.Ruta() + "segunda/";
  mkdir(segunda.c_str(), 0700);
  const tarvelo::Resultadodeapertura a =
      tarvelo::Ponerconjunto(segunda, tarvelo::Convertiracadenaancha(archivo));
  if (!a.cambiado) fuzz::Fallar(que + ": el conjunto guardado no se abre");
  std::map<std::string, std::string> esperado;
  for (const auto& [nombre, bytes] : miembros) esperado[nombre] = " modo 600: " + bytes;
  esperado[tarvelo::kNotadeconjunto] = " modo 600: " + tarvelo::Textodenota(tarvelo::Convertiracadenaancha(archivo));
  const auto abierto = fuzz::Instantanea(segunda);
  if (abierto != esperado)
    fuzz::Fallar(que + ": abierto no da los mismos archivos:\n" +
                 fuzz::Diferencias(esperado, abierto));

  const std::string otra = raiz.Ruta() + "otra.tvl";
  if (!tarvelo::Guardarconjuntocomo(segunda, tarvelo::Convertiracadenaancha(otra)).guardado)
    fuzz::Fallar(que + ": el conjunto abierto no se guarda de nuevo");
  if (fuzz::Leerarchivo(otra) != fuzz::Leerarchivo(archivo))
    fuzz::Fallar(que + ": guardado de nuevo da otro archivo");
  return 0;
}
