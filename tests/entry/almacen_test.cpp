// Where the stores put teachers and subjects, the numbers they give, and what
// a failed write leaves: the record files as bytes, read back.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "entry/almacen.h"
#include "store/registros.h"
#include "tests/support/carpetas.h"
#include "tests/support/escriturafallida.h"
#include "tests/support/registros.h"

namespace {

using prueba::Hacerasignatura;
using prueba::Hacerprofesor;
using tarvelo::Alta;
using tarvelo::Asignatura;
using tarvelo::Profesor;

// The test's record file: a file of its own folder, written as a change of
// the records is, through a journal.
std::string carpetadelarchivo;
// The same name creates the file in the test's folder and labels its descriptor in the calls to
// the store and to the journal, so a prepared write and the open file are paired by it.
constexpr char kArchivo[] = "registros.dat";
// Outcome of the latest Escribir, kept because that function returns just the errno and a test may
// also need to ask whether the change was left half done.
tarvelo::Resultadodetransaccion ultima;

// A record file of the test, open for update as the main window holds it.
class Archivo : public prueba::ConEntorno {
 protected:
  // Tests that reopen the file in a loop close fd themselves and set it to -1, which keeps this
  // from closing the same descriptor twice.
  void TearDown() override {
    if (fd >= 0) close(fd);
  }
  // Writes the records and then cola filler bytes, and leaves the file open in fd. The previous
  // descriptor is overwritten, so a test that calls this again closes the old one first.
  template <class R>
  void Crear(const std::vector<R>& registros, std::size_t cola = 0) {
    auto bytes = prueba::Bytesde(registros);
    bytes.insert(bytes.end(), cola, 0x5A);  // a partial record at the end
    Crearbytes(bytes);
  }
  void Crearbytes(const std::vector<unsigned char>& bytes) {
    // Escribir takes the journal's folder from this global, so a file must be created before
    // anything is written through it. The closing slash lets the file name be appended directly.
    carpetadelarchivo = entorno.Raiz() + "/";
    ruta = carpetadelarchivo + kArchivo;
    prueba::Escribirbytes(ruta, bytes);
    fd = open(ruta.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
  }
  std::vector<unsigned char> Bytes() { return prueba::Leerbytes(ruta); }
  template <class R>
  std::vector<R> Registros() {
    auto b = Bytes();
    // The division rounds down, so a partial record at the end is dropped rather than read past
    // the buffer.
    std::vector<R> r(b.size() / sizeof(R));
    std::memcpy(r.data(), b.data(), r.size() * sizeof(R));
    return r;
  }
  std::string ruta;
  int fd = -1;
};

// One write made as the main window's change makes it: journalled, undone
// on a failure. 0, or the errno of the failure.
int Escribir(int fd, const tarvelo::Escrituraenlugar& c) {
  // A transaction of a single write, so undoing it concerns this one record.
  tarvelo::Transaccion t;
  t.escrituras.push_back(c);
  ultima = tarvelo::Hacertransaccion(carpetadelarchivo, t, {{kArchivo, fd}});
  return ultima.error;
}

// A record placed, then written as the main window's change writes it.
template <class R>
tarvelo::Resultadodealta Guardar(int fd, R& r) {
  // The record type picks the store at compile time. Both stores only choose the number and the
  // place and hand back the write to make; the file changes in Escribir.
  tarvelo::Resultadodealta a;
  if constexpr (std::is_same_v<R, Profesor>)
    a = tarvelo::Prepararprofesor({kArchivo, fd}, r);
  else
    a = tarvelo::Prepararasignatura({kArchivo, fd}, r);
  // A duplicate or a subject with no number left skips the write, so the file is not touched. The
  // assignment inside the condition keeps the errno and enters the branch when it is not 0.
  if ((a.alta == Alta::nueva || a.alta == Alta::reemplazada) && (a.error = Escribir(fd, a.escritura))) {
    a.alta = Alta::fallida;
    // Preparing already gave the record its number; it is taken back because no such record
    // reached the file.
    r.numero = 0;
  }
  return a;
}

int Blanquearasignatura(int fd, std::int32_t posicion) {
  tarvelo::Escrituraenlugar blanco;
  // A position outside the file is refused while preparing, before a journal or a write is begun.
  if (int e = tarvelo::Prepararblancodeasignatura({kArchivo, fd}, posicion, blanco)) return e;
  return Escribir(fd, blanco);
}

// The first name is fixed, so teachers made here differ by surname and number alone.
Profesor P(const char16_t* apellido, std::int32_t numero) { return Hacerprofesor(apellido, u"Ana", numero); }
// A default record stands for a free slot, which a new teacher may take.
const Profesor kLibre;

// --- The teacher store ------------------------------------------------------

struct Casodeprofesor {
  // Also becomes the test's name suffix, so it must be unique in the suite and hold only letters,
  // digits or underscores.
  const char* nombre;
  std::vector<Profesor> archivo;
  std::int32_t numero;    // the new teacher's number
  std::int32_t posicion;  // and position
};

// Found by GoogleTest through the type's namespace; a failure then shows the case's name instead
// of a dump of its bytes.
void PrintTo(const Casodeprofesor& c, std::ostream* os) { *os << c.nombre; }

class Tienda : public Archivo, public ::testing::WithParamInterface<Casodeprofesor> {};

TEST_P(Tienda, ElNuevoProfesorTomaElNumeroYElLugar) {
  const Casodeprofesor& c = GetParam();
  Crear(c.archivo);
  // The 99 must not survive: the store replaces whatever number the record came with.
  Profesor r = Hacerprofesor(u"Zapata", u"Rita", 99);
  const tarvelo::Resultadodealta a = Guardar(fd, r);
  EXPECT_EQ(a.alta, Alta::nueva);
  EXPECT_EQ(a.posicion, c.posicion);
  EXPECT_EQ(r.numero, c.numero);
  std::vector<Profesor> esperado = c.archivo;
  // A position equal to the record count means an append, so the expected file grows by one;
  // otherwise an existing free slot is overwritten and the size stays.
  if (std::size_t(c.posicion) == esperado.size()) esperado.emplace_back();
  esperado[std::size_t(c.posicion)] = Hacerprofesor(u"Zapata", u"Rita", c.numero);
  EXPECT_EQ(Bytes(), prueba::Bytesde(esperado));
}

// The number is the smallest positive one not in use, and the place is the last free slot, or the
// end when there is none. In "ultimolibre" only 2 is taken and slots 0 and 2 are free, so the
// teacher gets number 1 at position 2. The lowest int is written as a subtraction because its
// digits alone do not fit an int before the sign applies.
INSTANTIATE_TEST_SUITE_P(
    Posiciones, Tienda,
    ::testing::Values(
        Casodeprofesor{"vacio", {}, 1, 0},
        Casodeprofesor{"tres", {P(u"A", 1), P(u"B", 2), P(u"C", 3)}, 4, 3},
        Casodeprofesor{"sinel2", {P(u"A", 1), kLibre, P(u"C", 3)}, 2, 1},
        Casodeprofesor{"ultimolibre", {kLibre, P(u"B", 2), kLibre}, 1, 2},
        Casodeprofesor{"desordenados", {P(u"A", 3), kLibre, P(u"C", 1)}, 2, 1},
        Casodeprofesor{"todoslibres", {kLibre, kLibre, kLibre}, 1, 2},
        // Numbers no sound file holds are passed over, never used as indexes.
        Casodeprofesor{"fueraderango", {P(u"A", -7), P(u"B", 1000000), P(u"C", 1)}, 2, 3},
        Casodeprofesor{"maximo", {P(u"A", 2147483647), P(u"B", -2147483647 - 1)}, 1, 2}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(Archivo, UnProfesorRepetidoNoSeGuarda) {
  const struct {
    const char16_t* apellido;
    const char16_t* nombre;
    bool repetido;
  } casos[] = {
      {u"PÉREZ", u"ANA", false},  // É is not folded: another teacher
      {u"PéREZ", u"ANA", true},   // only a to z fold
      {u"Pérez", u"Ana", true},
      {u"Pérez", u"Luisa", false},
      {u"Ñúñez", u"Ana", false},  // ñ differs from Ñ
  };
  for (const auto& c : casos) {
    Crear(std::vector{Hacerprofesor(u"Pérez", u"Ana", 1), Hacerprofesor(u"ñúñez", u"Ana", 2)});
    const auto antes = Bytes();
    Profesor r = Hacerprofesor(c.apellido, c.nombre, 0);
    const auto a = Guardar(fd, r);
    // The pointer difference prints the index of the failing case.
    EXPECT_EQ(a.alta, c.repetido ? Alta::duplicada : Alta::nueva) << &c - casos;
    // A refused duplicate costs no number and no write: the record keeps the 0 it came with.
    if (c.repetido) {
      EXPECT_EQ(Bytes(), antes);
      EXPECT_EQ(r.numero, 0);
    } else {
      EXPECT_EQ(Bytes().size(), 3 * sizeof(Profesor));
    }
    close(fd);
    fd = -1;
  }
}

// Only taken slots count when looking for a duplicate. The number 0 marks this one as free despite
// its names, so it is reused at position 0.
TEST_F(Archivo, UnHuecoLibreConNombresNoEsUnRepetido) {
  Profesor libre = Hacerprofesor(u"Pérez", u"Ana", 0);  // a damaged free slot
  Crear(std::vector{libre});
  Profesor r = Hacerprofesor(u"Pérez", u"Ana", 0);
  const auto a = Guardar(fd, r);
  EXPECT_EQ(a.alta, Alta::nueva);
  EXPECT_EQ(a.posicion, 0);
  EXPECT_EQ(r.numero, 1);
}

TEST_F(Archivo, UnNombreDe29CaracteresSeGuardaEnteroConSuNul) {
  Crear(std::vector<Profesor>{});
  const std::u16string largo(29, u'x');
  Profesor r = Hacerprofesor(largo, largo, 0);
  // The field holds 30 units: 29 letters fill indexes 0 to 28 and leave index 29 for the
  // terminator.
  ASSERT_EQ(Guardar(fd, r).alta, Alta::nueva);
  const Profesor leido = Registros<Profesor>().at(0);
  EXPECT_EQ(tarvelo::Textodecampo(leido.apellido), largo);
  EXPECT_EQ(leido.apellido[29], 0);
  EXPECT_EQ(leido.nombre[29], 0);
}

// --- The subject store ------------------------------------------------------

Asignatura S(const char16_t* nombre, std::int32_t profesor, std::int32_t numero, const char16_t* division = u"A") {
  // Subjects made here share all but name, teacher, number and division; changing the division
  // alone puts the subject in another group.
  return Hacerasignatura(nombre, profesor, numero, 3, division);
}
const Asignatura kBlanca;

struct Casodeasignatura {
  const char* nombre;
  std::vector<Asignatura> archivo;
  Asignatura nueva;
  // When this is neither nueva nor reemplazada, posicion is not compared and the file must stay as
  // it was.
  Alta alta;
  std::int32_t numero;
  std::int32_t posicion;
};

void PrintTo(const Casodeasignatura& c, std::ostream* os) { *os << c.nombre; }

class Tiendadeasignaturas : public Archivo, public ::testing::WithParamInterface<Casodeasignatura> {};

TEST_P(Tiendadeasignaturas, LaAsignaturaVaDondeDebe) {
  const Casodeasignatura& c = GetParam();
  Crear(c.archivo);
  Asignatura a = c.nueva;
  // Makes the record differ from the stored one beyond its name, so a replacement that kept the
  // old data would fail the byte comparison.
  a.horassemanales = 5;  // the new data
  const auto r = Guardar(fd, a);
  EXPECT_EQ(r.alta, c.alta);
  EXPECT_EQ(a.numero, c.numero);
  std::vector<Asignatura> esperado = c.archivo;
  if (c.alta == Alta::nueva || c.alta == Alta::reemplazada) {
    EXPECT_EQ(r.posicion, c.posicion);
    if (std::size_t(c.posicion) == esperado.size()) esperado.emplace_back();
    // Here a already carries the number the store gave it, which is why that number is checked on
    // its own above.
    esperado[std::size_t(c.posicion)] = a;
  }
  EXPECT_EQ(Bytes(), prueba::Bytesde(esperado));
}

std::vector<Asignatura> Cincuentaycuatro() {
  std::vector<Asignatura> v;
  // The units digit and a letter for the tens keep the names distinct: 7 gives "M7a" and 54 gives
  // "M4f", the one the case "cambiodel54" finds by typing "m4F".
  for (int n = 1; n <= 54; ++n) v.push_back(S((u"M" + std::u16string(1, char16_t(u'0' + n % 10)) + std::u16string(1, char16_t(u'a' + n / 10))).c_str(), 1, n));
  return v;
}

// Numbers run from 1 to 54 for each teacher separately, and the smallest unused one is given. A
// subject with the same teacher, group and name, a to z folded, is replaced in place and keeps its
// number, even when a free slot comes earlier or all 54 are taken. In "fueraderango" the numbers
// 2147483647, -3 and 55 are ignored and 1 is in use, so the new subject gets 2.
INSTANTIATE_TEST_SUITE_P(
    Posiciones, Tiendadeasignaturas,
    ::testing::Values(
        Casodeasignatura{"vacio", {}, S(u"Lengua", 1, 0), Alta::nueva, 1, 0},
        Casodeasignatura{"hueco3", {S(u"A", 1, 1), S(u"B", 1, 2), S(u"C", 1, 4)}, S(u"D", 1, 0), Alta::nueva, 3, 3},
        Casodeasignatura{"otroprofesor", {S(u"A", 2, 1), S(u"B", 2, 2), S(u"C", 2, 3)}, S(u"A", 1, 0), Alta::nueva, 1, 3},
        Casodeasignatura{"mayusculas", {S(u"A", 1, 1), S(u"lengua", 1, 2)}, S(u"LENGUA", 1, 0), Alta::reemplazada, 2, 1},
        Casodeasignatura{"otrogrupo", {S(u"Lengua", 1, 1)}, S(u"Lengua", 1, 0, u"B"), Alta::nueva, 2, 1},
        Casodeasignatura{"otroduenio", {S(u"Lengua", 2, 1)}, S(u"Lengua", 1, 0), Alta::nueva, 1, 1},
        Casodeasignatura{"ultimolibre", {kBlanca, S(u"A", 2, 1), kBlanca, S(u"B", 2, 2)}, S(u"C", 1, 0), Alta::nueva, 1, 2},
        Casodeasignatura{"libreantes", {kBlanca, S(u"Lengua", 1, 1)}, S(u"Lengua", 1, 0), Alta::reemplazada, 1, 1},
        Casodeasignatura{"sinnumero", Cincuentaycuatro(), S(u"Nueva", 1, 0), Alta::sinnumero, 0, -1},
        Casodeasignatura{"cambiodel54", Cincuentaycuatro(), S(u"m4F", 1, 0), Alta::reemplazada, 54, 53},
        // Damaged numbers are passed over; a free slot never matches.
        Casodeasignatura{"fueraderango", {S(u"A", 1, 0x7FFFFFFF), S(u"B", 1, -3), S(u"C", 1, 55), S(u"D", 1, 1)}, S(u"E", 1, 0), Alta::nueva, 2, 4},
        Casodeasignatura{"libreconnombre", {[] { auto a = S(u"Lengua", 1, 0); return a; }()}, S(u"Lengua", 1, 0), Alta::nueva, 1, 0}),
    [](const auto& i) { return std::string(i.param.nombre); });

// --- Aligned files ----------------------------------------------------------

TEST_F(Archivo, UnaColaParcialSeCubreYElArchivoQuedaAlineado) {
  // One whole record and a tail count as one record, so the new one goes to position 1, over the
  // tail. Both tails are shorter than a record, so nothing of them is left after it.
  for (std::size_t cola : {1u, 123u}) {
    Crear(std::vector{P(u"A", 1)}, cola);
    Profesor r = P(u"B", 0);
    const auto a = Guardar(fd, r);
    EXPECT_EQ(a.alta, Alta::nueva);
    EXPECT_EQ(a.posicion, 1);
    EXPECT_EQ(Bytes(), prueba::Bytesde(std::vector{P(u"A", 1), P(u"B", 2)})) << cola;
    close(fd);
    fd = -1;
  }
  Crear(std::vector{S(u"A", 1, 1)}, 423);
  Asignatura s = S(u"B", 1, 0);
  ASSERT_EQ(Guardar(fd, s).alta, Alta::nueva);
  EXPECT_EQ(Bytes().size(), 2 * sizeof(Asignatura));
  EXPECT_EQ(Registros<Asignatura>()[1].numero, 2);
}

// --- Failed writes: the old bytes and size come back -----------------------

struct Fallo {
  const char* nombre;
  int escritura;      // the n-th write fails (0: none)
  int sincronizacion; // the m-th flush fails (0: none)
  bool parcial;
};

void PrintTo(const Fallo& c, std::ostream* os) { *os << c.nombre; }

class Escrituras : public Archivo, public ::testing::WithParamInterface<Fallo> {};

TEST_P(Escrituras, UnaAltaFallidaDejaElArchivoComoEstaba) {
  const Fallo& f = GetParam();
  // Three cases per fault: into a free slot, at the end, over a partial tail.
  for (int caso = 0; caso < 3; ++caso) {
    if (caso == 0) Crear(std::vector{P(u"A", 1), kLibre, P(u"C", 3)});
    if (caso == 1) Crear(std::vector{P(u"A", 1)});
    if (caso == 2) Crear(std::vector{P(u"A", 1)}, 17);
    // Taken before the faults are installed, so neither the setup nor this reading is counted
    // among the writes that may fail.
    const auto antes = Bytes();
    // Made anew in each round, so every case starts with its own fault not yet struck.
    prueba::Escriturafallida disco;
    disco.Instalar();
    disco.fallarescritura = f.escritura;
    disco.fallarsincronizacion = f.sincronizacion;
    disco.parcial = f.parcial;
    Profesor r = P(u"Nuevo", 0);
    const auto a = Guardar(fd, r);
    // Proves the fault was really met; otherwise an alta that failed for another reason could pass
    // for the case under test.
    EXPECT_TRUE(disco.fallo);
    EXPECT_EQ(a.alta, Alta::fallida) << caso;
    EXPECT_NE(a.error, 0);
    EXPECT_EQ(r.numero, 0);
    EXPECT_EQ(Bytes(), antes) << caso;
    close(fd);
    fd = -1;
  }
}

TEST_P(Escrituras, UnReemplazoOUnBorradoFallidoDejaElRegistroViejo) {
  const Fallo& f = GetParam();
  Crear(std::vector{S(u"Lengua", 1, 1), S(u"Historia", 1, 2)});
  const auto antes = Bytes();
  prueba::Escriturafallida disco;
  disco.Instalar();
  disco.fallarescritura = f.escritura;
  disco.fallarsincronizacion = f.sincronizacion;
  disco.parcial = f.parcial;
  // Matches "Lengua" once folded, so this is a replacement at position 0, and the 7 hours would
  // show if the new record had stayed.
  Asignatura a = S(u"LENGUA", 1, 0);
  a.horassemanales = 7;
  EXPECT_EQ(Guardar(fd, a).alta, Alta::fallida);
  EXPECT_EQ(Bytes(), antes);
  // The first fault is removed before the second is installed, so the blanking meets a fresh one
  // of its own.
  disco.Quitar();
  prueba::Escriturafallida otra;
  otra.Instalar();
  otra.fallarescritura = f.escritura;
  otra.fallarsincronizacion = f.sincronizacion;
  otra.parcial = f.parcial;
  // Position 1 exists, so the error comes from the fault and not from the range check.
  EXPECT_NE(Blanquearasignatura(fd, 1), 0);
  EXPECT_EQ(Bytes(), antes);
}

INSTANTIATE_TEST_SUITE_P(Fallos, Escrituras,
                         ::testing::Values(Fallo{"escritura", 1, 0, false},
                                           Fallo{"escrituraparcial", 1, 0, true},
                                           Fallo{"sincronizacion", 0, 1, false}),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(Archivo, UnDiscoQueSigueRotoNoDejaMediaFichaAlFinal) {
  // The undoing cannot write either, but a new record at the end has no
  // bytes before to write back: the cut to the old size takes the half
  // record away at once.
  Crear(std::vector{P(u"A", 1)});
  prueba::Escriturafallida disco;
  disco.Instalar();
  disco.fallarescritura = 1;
  disco.parcial = true;
  // Later writes fail too, so the undoing cannot depend on writing old bytes back.
  disco.persistente = true;
  Profesor r = P(u"B", 0);
  EXPECT_EQ(Guardar(fd, r).alta, Alta::fallida);
  // The change failed but was fully undone, which the errno alone would not tell.
  EXPECT_FALSE(ultima.amedias);
  EXPECT_EQ(Bytes(), prueba::Bytesde(std::vector{P(u"A", 1)}));
}

// --- Blanking ---------------------------------------------------------------

TEST_F(Archivo, BlanquearEscribeUnRegistroEnBlancoEnSuLugar) {
  Crear(std::vector{S(u"A", 1, 1), S(u"B", 2, 1), S(u"C", 1, 2)});
  EXPECT_EQ(Blanquearasignatura(fd, 1), 0);
  EXPECT_EQ(Bytes(), prueba::Bytesde(std::vector{S(u"A", 1, 1), kBlanca, S(u"C", 1, 2)}));
  // Just before the first record, just past the last of three, and the largest position an int
  // holds.
  for (std::int32_t fuera : {-1, 3, 2147483647})
    EXPECT_EQ(Blanquearasignatura(fd, fuera), EINVAL) << fuera;
  // A refused position must not lengthen the file either.
  EXPECT_EQ(Bytes().size(), 3 * sizeof(Asignatura));
}

TEST(Almacen, AsignaturasYPosicionDelProfesor) {
  const std::vector<Asignatura> v{S(u"A", 1, 1), kBlanca, S(u"B", 2, 1), S(u"C", 1, 2), S(u"D", 1, 0)};
  // The result holds positions in the file, not subject numbers. Position 4 has teacher 1 but the
  // number 0, so it counts as free and is left out.
  EXPECT_EQ(tarvelo::Asignaturasdelprofesor(v, 1), (std::vector<std::int32_t>{0, 3}));
  EXPECT_EQ(tarvelo::Asignaturasdelprofesor(v, -1), (std::vector<std::int32_t>{}));  // blanks never
  const std::vector<Profesor> p{kLibre, P(u"A", 4), P(u"B", 4)};
  // Two teachers hold the number 4; the first position wins.
  EXPECT_EQ(tarvelo::Posiciondelprofesor(p, 4), 1);
  // The free slot at position 0 has the number 0, yet asking for 0 must not find it.
  EXPECT_EQ(tarvelo::Posiciondelprofesor(p, 0), -1);
  EXPECT_EQ(tarvelo::Posiciondelprofesor(p, 5), -1);
}

}  // namespace
