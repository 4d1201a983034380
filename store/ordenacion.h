#pragma once
// The timetable file of a shift ("tarvelo1.dat".."tarvelo3.dat"): int32 cells,
// group index * 54 + day * 9 + period, -1 for a free slot, otherwise the
// position of the placed subject in the shift's subject file; 216 bytes a group.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "store/registros.h"

namespace tarvelo {

constexpr std::int32_t kCeldalibre = -1;
constexpr std::size_t kBytesporgrupo = kCeldas * sizeof(std::int32_t);  // 216

// A live subject: a record in use (numero not 0) with a group (code 0 or more)
// and a year of 1 or more. Only live subjects form groups and take periods.
bool Asignaturaviva(const Asignatura& a);

// The groups of a shift in ascending code order, each once: the codes of live
// subjects.
// A group's position in this list is its group index in the timetable file;
// the engine, the viewer, printing and the export all number groups by it.
std::vector<std::int32_t> Listadegrupos(std::span<const Asignatura> asignaturas);

// The group index of a code in such a list, -1 when it is not there.
int Indicedegrupo(const std::vector<std::int32_t>& grupos, std::int32_t codigo);

// Writes a shift's timetable into the data folder, replacing the old file as a
// whole. Throws Error "Fallo al abrir el archivo de Tarvelos"
// when the file cannot be made and "Error al escribir el archivo de tarvelos"
// when not every byte can be written, each followed by the file and the
// system's text (Textodearchivoycausa); either way the old file stays whole.
// Gives 0, or, when only the folder's sync after the rename failed, its
// code: the new file is in place and is the timetable, but a power cut might
// still take it back (to be told, as for a set file saved so).
[[nodiscard]] int Guardarordenacion(std::int32_t turno, std::span<const std::int32_t> grilla);
// The same into a given folder (ending in "/").
[[nodiscard]] int Guardarordenacion(const std::string& carpeta, std::int32_t turno,
                                    std::span<const std::int32_t> grilla);
// What is told of a timetable written whose folder's sync failed: this, the
// file and the system's text.
inline constexpr char16_t kOrdenacionsinasegurar[] =
    u"El tarvelo se guardó, pero el sistema no pudo confirmar que quedara grabado en el disco; "
    u"si el equipo se apagara ahora, podría perderse:\n";
std::u16string Textodeordenacionsinasegurar(const std::string& ruta, int codigo);
// What is told when a change of the records voids the shift's timetable and
// its name holds an entry of another kind (a symbolic link, a folder): this,
// then the path. It is left alone, not being Tarvelo's to delete.
inline constexpr char16_t kOrdenacionnoesnuestra[] =
    u"El tarvelo anterior de este turno ya no corresponde a sus datos y ya no se usa. No se borró porque "
    u"en su lugar hay un vínculo simbólico, una carpeta u otra entrada que no es un archivo de Tarvelo, "
    u"y no corresponde a Tarvelo borrarla:\n";

// A shift's timetable file read back, for a step that must know whether the
// timetable is still there and what it holds.
struct Ordenacionleida {
  enum Estado {
    leida,     // celdas holds the whole file
    falta,     // there is none (never generated, or voided)
    ilegible,  // there is one, but not of the shift's groups' size, or it does not open or read whole
  } estado = falta;
  std::vector<std::int32_t> celdas;
  int error = 0;  // ilegible: the system's code of the call that failed, 0 for a size that does not fit
  std::uint64_t tamano = 0;  // the size of the open file; 0 when it did not open
};

// Reads the timetable file of a shift from the data folder (ending in "/"):
// exactly 216 bytes for each of `grupos` groups. A file of any other size was
// made for other data (or is the empty file of a run that found none) and is
// not read, however large.
Ordenacionleida Leerordenacion(const std::string& carpeta, std::int32_t turno, std::size_t grupos);

}  // namespace tarvelo
