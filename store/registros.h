#pragma once
// The teacher and subject records. Their bytes in memory are their bytes in the
// shift files (little-endian, fixed size, no pointers), so a table of records is
// read and written as it stands: the record files keep one fixed byte layout,
// byte for byte, wherever they are read.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace tarvelo {

static_assert(std::endian::native == std::endian::little, "record files are little-endian");

constexpr int kDias = 6;
constexpr int kHoras = 9;
constexpr int kCeldas = kDias * kHoras;  // slot = day * 9 + period

constexpr std::size_t kLargonombre = 30;    // units of a name field (29 characters + NUL)
constexpr std::size_t kLargodivision = 3;   // units of the division field

// Contiguity grades of a subject.
enum Contiguidad : std::int32_t { kIndiferente = 0, kDeseable = 1, kImperativa = 2 };

// Values of an availability cell: NUL (not available), '1' (available),
// '2' (placed: only in the engine's working copies).
constexpr char16_t kLibre = u'1';
constexpr char16_t kColocada = u'2';

struct Profesor {
  char16_t nombre[kLargonombre];
  char16_t apellido[kLargonombre];
  std::int32_t numero;  // 1 or more when live, 0 in a free slot

  Profesor();
};

struct Asignatura {
  char16_t nombre[kLargonombre];
  char16_t division[kLargodivision];
  std::uint8_t relleno[2];  // padding: never read, written as zero
  std::int32_t profesor;    // numero of the owning teacher, -1 when blank
  std::int32_t numero;      // 1..54 among its teacher's subjects, 0 in a free slot
  std::int32_t anio;
  std::int32_t grupo;  // group code, -1 for none
  char16_t disponibilidad[kDias][kHoras];
  std::int32_t horasdisponibles;
  std::int32_t horassemanales;
  std::int32_t maximodiario;
  std::int32_t contiguidad;
  std::int32_t marcas[kDias][kHoras];

  Asignatura();
};

static_assert(sizeof(Profesor) == 124);
static_assert(offsetof(Profesor, nombre) == 0);
static_assert(offsetof(Profesor, apellido) == 60);
static_assert(offsetof(Profesor, numero) == 120);
static_assert(std::is_trivially_copyable_v<Profesor>);

static_assert(sizeof(Asignatura) == 424);
static_assert(offsetof(Asignatura, nombre) == 0);
static_assert(offsetof(Asignatura, division) == 60);
static_assert(offsetof(Asignatura, relleno) == 66);
static_assert(offsetof(Asignatura, profesor) == 68);
static_assert(offsetof(Asignatura, numero) == 72);
static_assert(offsetof(Asignatura, anio) == 76);
static_assert(offsetof(Asignatura, grupo) == 80);
static_assert(offsetof(Asignatura, disponibilidad) == 84);
static_assert(offsetof(Asignatura, horasdisponibles) == 192);
static_assert(offsetof(Asignatura, horassemanales) == 196);
static_assert(offsetof(Asignatura, maximodiario) == 200);
static_assert(offsetof(Asignatura, contiguidad) == 204);
static_assert(offsetof(Asignatura, marcas) == 208);
static_assert(std::is_trivially_copyable_v<Asignatura>);

// The text of a field: its units up to the first NUL, never past the field's end,
// so a record from elsewhere without a NUL still reads safely.
template <std::size_t N>
std::u16string Textodecampo(const char16_t (&campo)[N]) {
  std::size_t n = 0;
  while (n < N && campo[n] != 0) ++n;
  return std::u16string(campo, n);
}

// Writes a text into a field: at most N - 1 units, NUL in every unit after them.
template <std::size_t N>
void Ponercampo(char16_t (&campo)[N], std::u16string_view texto) {
  std::size_t n = texto.size() < N - 1 ? texto.size() : N - 1;
  for (std::size_t i = 0; i < N; ++i) campo[i] = i < n ? texto[i] : 0;
}

// Which records hold data: one rule for the tree, its check at load, the
// duplicate check and every lookup of a node's record. A teacher is stored
// when his numero is 1 or more: 0 marks a free slot, and a number below it
// (only a file made elsewhere holds one) names nobody. A subject is stored
// when its numero is not 0, as the engine, the viewer and the export take it.
inline bool Profesorguardado(const Profesor& p) { return p.numero >= 1; }
inline bool Asignaturaguardada(const Asignatura& a) { return a.numero != 0; }

// "Apellido, Nombre": how a teacher is shown everywhere.
std::u16string Etiquetadeprofesor(const Profesor& p);
// Year, "º", a blank and the division in double quotes: 3º "B".
std::u16string Etiquetadegrupo(const Asignatura& a);

}  // namespace tarvelo
