// A change of a shift's records made whole: its journal read back only when
// it is whole and could be ours, its writes undone on a failure, and a run
// killed at any of its system calls leaving, once the next start has ended
// it, exactly the files before the change or exactly the files after it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "durable/reemplazo.h"
#include "store/archivosdeturno.h"
#include "store/diario.h"
#include "store/indice.h"
#include "store/protegidos.h"
#include "durable/sistema.h"
#include "tests/support/cortes.h"
#include "tests/support/escriturafallida.h"
#include "tests/support/registros.h"

namespace {

using prueba::Hacerasignatura;
using prueba::Hacerprofesor;
using tarvelo::Asignatura;
using tarvelo::Cambiodearchivo;
using tarvelo::Cambioderegistros;
using tarvelo::Pendiente;
using tarvelo::Profesor;
using Foto = std::map<std::string, std::vector<unsigned char>>;

const std::string kProfesores = tarvelo::Archivosdelturno(2).profesores;  // "actarde.dat"
const std::string kAsignaturas = tarvelo::Archivosdelturno(2).asignaturas;
const std::string kOrdenacion = tarvelo::Archivosdelturno(2).ordenacion;

// Shift 2 of a data folder: three teachers, Ruiz with three subjects among
// others, a timetable and an index; both record files open for update.
class Diario : public prueba::ConEntorno {
 protected:
  void SetUp() override {
    carpeta = entorno.Raiz() + "/datos/";
    ASSERT_TRUE(tarvelo::Creardirectorioprotegido(carpeta));
    prueba::Escribirregistros(carpeta + kProfesores,
                              std::vector{Hacerprofesor(u"Alba", u"Eva", 1), Hacerprofesor(u"Ruiz", u"Ana", 2),
                                          Hacerprofesor(u"Sosa", u"Luis", 3)});
    prueba::Escribirregistros(
        carpeta + kAsignaturas,
        std::vector{Hacerasignatura(u"Física", 2, 1, 1, u"A"), Hacerasignatura(u"Arte", 1, 1, 1, u"A"),
                    Hacerasignatura(u"Música", 2, 2, 2, u"B"), Hacerasignatura(u"Lengua", 3, 1, 1, u"A"),
                    Hacerasignatura(u"Química", 2, 3, 3, u"C")});
    prueba::Escribirtexto(carpeta + kOrdenacion, std::string(216, '\x01'));
    prueba::Escribirtexto(carpeta + tarvelo::kArchivoindice, "el indice de antes");
    Abrir();
  }
  void TearDown() override { Cerrar(); }
  void Abrir() {
    profesores = open((carpeta + kProfesores).c_str(), O_RDWR | O_CLOEXEC);
    asignaturas = open((carpeta + kAsignaturas).c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(profesores, 0);
    ASSERT_GE(asignaturas, 0);
  }
  void Cerrar() {
    if (profesores >= 0) close(profesores);
    if (asignaturas >= 0) close(asignaturas);
    profesores = asignaturas = -1;
  }
  Foto Ahora() { return prueba::Instantanea(carpeta); }
  // The folder as the photograph shows it, the record files open again.
  void Poner(const Foto& foto) {
    Cerrar();
    for (const auto& [nombre, bytes] : Ahora()) unlink((carpeta + nombre).c_str());
    for (const auto& [nombre, bytes] : foto) prueba::Escribirbytes(carpeta + nombre, bytes);
    Abrir();
  }
  int Pos(const Cambiodearchivo& c) { return c.profesores ? profesores : asignaturas; }

  // A blank over a record of one of the files.
  Cambiodearchivo Blanco(bool docentes, std::int64_t posicion) {
    Cambiodearchivo c;
    const int fd = docentes ? profesores : asignaturas;
    if (docentes) {
      const Profesor blanco;
      EXPECT_EQ(tarvelo::Prepararescritura(tarvelo::Accesodelsistema(), fd, true, posicion * 124, &blanco,
                                           sizeof blanco, c),
                0);
    } else {
      const Asignatura blanco;
      EXPECT_EQ(tarvelo::Prepararescritura(tarvelo::Accesodelsistema(), fd, false, posicion * 424, &blanco,
                                           sizeof blanco, c),
                0);
    }
    return c;
  }
  // Ruiz (position 1) with his subjects at 0, 2 and 4, the timetable and the tree.
  Cambioderegistros Bajaderuiz() {
    Cambioderegistros c;
    c.turno = 2;
    c.escrituras = {Blanco(false, 0), Blanco(false, 2), Blanco(false, 4), Blanco(true, 1)};
    c.descartarordenacion = true;
    c.indice = "el indice sin Ruiz";
    c.ordenacion = Ordenacion();
    return c;
  }
  Cambioderegistros Vaciarturno() {
    Cambioderegistros c;
    c.turno = 2;
    c.escrituras.resize(2);
    EXPECT_EQ(tarvelo::Prepararvaciado(tarvelo::Accesodelsistema(), asignaturas, false, c.escrituras[0]), 0);
    EXPECT_EQ(tarvelo::Prepararvaciado(tarvelo::Accesodelsistema(), profesores, true, c.escrituras[1]), 0);
    c.descartarordenacion = true;
    c.indice = "el turno vacio";
    c.ordenacion = Ordenacion();
    return c;
  }
  // The timetable as a change finds it now.
  tarvelo::Huellaordenacion Ordenacion() {
    int error = 0;
    return tarvelo::Huelladeordenacion(carpeta + kOrdenacion, error);
  }
  bool Hay(const std::string& nombre) { return tarvelo::Existe(carpeta + nombre); }

  std::string carpeta;
  int profesores = -1, asignaturas = -1;
};

TEST_F(Diario, ElDiarioSeLeeTalComoSeEscribio) {
  for (const Cambioderegistros& c : {Bajaderuiz(), Vaciarturno(), Cambioderegistros{3, {}, false, {}}}) {
    const std::string bytes = tarvelo::Codificarcambio(c);
    EXPECT_EQ(tarvelo::Decodificarcambio(bytes), c);
  }
}

// A journal cut short, changed by a byte, with more after it, or naming a
// write no change of ours makes, reads as nothing.
TEST_F(Diario, UnDiarioQueNoEsEnteroONoEsNuestroNoSeLee) {
  const std::string bueno = tarvelo::Codificarcambio(Bajaderuiz());
  for (std::size_t n = 0; n < bueno.size(); n += 7)
    EXPECT_FALSE(tarvelo::Decodificarcambio(bueno.substr(0, n))) << "cortado en " << n;
  for (std::size_t k = 0; k < bueno.size(); k += 11) {
    std::string malo = bueno;
    malo[k] = char(malo[k] ^ 0x10);
    EXPECT_FALSE(tarvelo::Decodificarcambio(malo)) << "byte " << k;
  }
  EXPECT_FALSE(tarvelo::Decodificarcambio(bueno + "x"));
  // Well formed, checksum and all, but not a change of ours.
  struct Caso {
    const char* nombre;
    void (*romper)(Cambioderegistros&);
  } casos[] = {
      {"turno 4", [](Cambioderegistros& c) { c.turno = 4; }},
      {"turno 0", [](Cambioderegistros& c) { c.turno = 0; }},
      {"un hueco", [](Cambioderegistros& c) { c.escrituras[0].posicion = c.escrituras[0].tamanoanterior + 1; }},
      {"antes de mas", [](Cambioderegistros& c) { c.escrituras[1].antes.push_back(0); }},
      {"posicion negativa", [](Cambioderegistros& c) { c.escrituras[0].posicion = -424; }},
      {"escritura vacia", [](Cambioderegistros& c) {
         c.escrituras[2].despues.clear();
         c.escrituras[2].antes.clear();
       }},
      {"vaciado con despues", [](Cambioderegistros& c) { c.escrituras[0].vaciar = true; }},
  };
  for (const Caso& caso : casos) {
    Cambioderegistros c = Bajaderuiz();
    caso.romper(c);
    EXPECT_FALSE(tarvelo::Decodificarcambio(tarvelo::Codificarcambio(c))) << caso.nombre;
  }
}

TEST_F(Diario, UnCambioHechoDejaLosArchivosElIndiceYNingunDiario) {
  Foto esperado = Ahora();
  const auto r = tarvelo::Hacercambio(carpeta, Bajaderuiz(), profesores, asignaturas);
  EXPECT_EQ(r.error, 0);
  EXPECT_EQ(r.errorordenacion, 0);
  EXPECT_EQ(r.errorindice, 0);
  auto& m = esperado[kAsignaturas];
  for (std::size_t p : {0u, 2u, 4u}) {
    const Asignatura blanco;
    std::memcpy(m.data() + p * 424, &blanco, 424);
  }
  std::fill(esperado[kProfesores].begin() + 124, esperado[kProfesores].begin() + 248, 0);
  esperado.erase(kOrdenacion);
  esperado[tarvelo::kArchivoindice] = std::vector<unsigned char>{'e', 'l', ' ', 'i', 'n', 'd', 'i', 'c', 'e', ' ',
                                                                 's', 'i', 'n', ' ', 'R', 'u', 'i', 'z'};
  EXPECT_EQ(Ahora(), esperado);
}

// A write that fails, wherever it is, undoes the ones before it: the files,
// the timetable and the index are as they were, and no journal stays.
TEST_F(Diario, UnaEscrituraFallidaDeshaceElCambioEntero) {
  const Foto antes = Ahora();
  for (int k = 1; k <= 4; ++k) {
    for (bool sincronizacion : {false, true}) {
      prueba::Escriturafallida disco;
      (sincronizacion ? disco.fallarsincronizacion : disco.fallarescritura) = k;
      disco.parcial = true;
      const auto r = tarvelo::Hacercambio(carpeta, Bajaderuiz(), profesores, asignaturas, disco);
      EXPECT_NE(r.error, 0) << k;
      EXPECT_EQ(r.fallida, std::size_t(k - 1)) << k;
      EXPECT_FALSE(r.amedias);
      EXPECT_EQ(Ahora(), antes) << k << sincronizacion;
    }
  }
  // A whole shift, failing at the second file's cut.
  prueba::Escriturafallida disco;
  disco.fallartruncado = 2;
  EXPECT_NE(tarvelo::Hacercambio(carpeta, Vaciarturno(), profesores, asignaturas, disco).error, 0);
  EXPECT_EQ(Ahora(), antes);
}

// A journal that cannot be written stops the change before anything.
TEST_F(Diario, SinDiarioNoHayCambio) {
  const Foto antes = Ahora();
  tarvelo::sistema::Ponerantesdellamar([](const char* llamada) {
    return std::string(llamada) == "mkostemp" ? ENOSPC : 0;
  });
  const auto r = tarvelo::Hacercambio(carpeta, Bajaderuiz(), profesores, asignaturas);
  tarvelo::sistema::Ponerantesdellamar(nullptr);
  EXPECT_EQ(r.error, ENOSPC);
  EXPECT_EQ(r.fallida, 4u);
  EXPECT_EQ(Ahora(), antes);
}

// A disk that stays broken cannot undo either: the change stopped part-way,
// says so, and keeps its journal; the timetable stays until the change is
// ended, which the next start does.
TEST_F(Diario, UnCambioQueNoSePuedeDeshacerLoDiceYDejaSuDiario) {
  const Cambioderegistros c = Bajaderuiz();
  prueba::Escriturafallida disco;
  disco.fallarescritura = 2;
  disco.persistente = true;
  const auto r = tarvelo::Hacercambio(carpeta, c, profesores, asignaturas, disco);
  EXPECT_NE(r.error, 0);
  EXPECT_TRUE(r.amedias);
  EXPECT_TRUE(Hay(kOrdenacion));
  EXPECT_TRUE(Hay(tarvelo::kArchivodiario));
  const auto p = tarvelo::Terminarcambiopendiente(carpeta);
  EXPECT_EQ(p.estado, Pendiente::terminado);
  EXPECT_FALSE(Hay(kOrdenacion));
  EXPECT_FALSE(Hay(tarvelo::kArchivodiario));
  const std::string indice = "el indice sin Ruiz";
  EXPECT_EQ(Ahora().at(tarvelo::kArchivoindice), std::vector<unsigned char>(indice.begin(), indice.end()));
}

// The next start with a journal left: every write found made or not made in
// order is finished; one that finds the file otherwise leaves it alone.
TEST_F(Diario, ElInicioTerminaElCambioOLoDescartaSiNoEsDeEstosArchivos) {
  EXPECT_EQ(tarvelo::Terminarcambiopendiente(carpeta).estado, Pendiente::ninguno);
  const Cambioderegistros c = Bajaderuiz();
  const Foto antes = Ahora();
  ASSERT_EQ(tarvelo::Hacercambio(carpeta, c, profesores, asignaturas).error, 0);
  const Foto despues = Ahora();
  const std::string diario = tarvelo::Codificarcambio(c);
  // Killed after k writes: finished; before the first, nothing is written
  // and the journal goes.
  for (std::size_t k = 0; k <= c.escrituras.size(); ++k) {
    Poner(antes);
    for (std::size_t j = 0; j < k; ++j)
      ASSERT_EQ(tarvelo::Aplicarescritura(tarvelo::Accesodelsistema(), Pos(c.escrituras[j]), c.escrituras[j]), 0);
    prueba::Escribirtexto(carpeta + tarvelo::kArchivodiario, diario);
    const auto r = tarvelo::Terminarcambiopendiente(carpeta);
    EXPECT_EQ(r.estado, k == 0 ? Pendiente::sinhacer : Pendiente::terminado) << k;
    EXPECT_EQ(r.turno, 2);
    EXPECT_EQ(Ahora(), k == 0 ? antes : despues) << k;
  }
  // A subject of Ruiz's changed since: not these files' change.
  Poner(antes);
  {
    Asignatura otra = Hacerasignatura(u"Dibujo", 2, 1, 1, u"A");
    ASSERT_EQ(pwrite(asignaturas, &otra, sizeof otra, 0), ssize_t(sizeof otra));
  }
  const Foto ajena = Ahora();
  prueba::Escribirtexto(carpeta + tarvelo::kArchivodiario, diario);
  EXPECT_EQ(tarvelo::Terminarcambiopendiente(carpeta).estado, Pendiente::ajeno);
  EXPECT_EQ(Ahora(), ajena);
  // A later write made while an earlier one is not: not ours either.
  Poner(antes);
  ASSERT_EQ(tarvelo::Aplicarescritura(tarvelo::Accesodelsistema(), Pos(c.escrituras[2]), c.escrituras[2]), 0);
  const Foto salteada = Ahora();
  prueba::Escribirtexto(carpeta + tarvelo::kArchivodiario, diario);
  EXPECT_EQ(tarvelo::Terminarcambiopendiente(carpeta).estado, Pendiente::ajeno);
  EXPECT_EQ(Ahora(), salteada);
}

// A start that cannot finish the change undoes it; one that can do neither
// keeps the journal for the next.
TEST_F(Diario, ElInicioDeshaceLoQueNoPuedeTerminar) {
  const Cambioderegistros c = Bajaderuiz();
  const Foto antes = Ahora();
  ASSERT_EQ(tarvelo::Aplicarescritura(tarvelo::Accesodelsistema(), Pos(c.escrituras[0]), c.escrituras[0]), 0);
  const std::string diario = tarvelo::Codificarcambio(c);
  prueba::Escribirtexto(carpeta + tarvelo::kArchivodiario, diario);
  {
    prueba::Escriturafallida disco;
    disco.fallarescritura = 2;  // the third of Ruiz's subjects
    const auto r = tarvelo::Terminarcambiopendiente(carpeta, disco);
    EXPECT_EQ(r.estado, Pendiente::deshecho);
    EXPECT_EQ(r.error, ENOSPC);
    EXPECT_EQ(Ahora(), antes);
  }
  ASSERT_EQ(tarvelo::Aplicarescritura(tarvelo::Accesodelsistema(), Pos(c.escrituras[0]), c.escrituras[0]), 0);
  prueba::Escribirtexto(carpeta + tarvelo::kArchivodiario, diario);
  {
    prueba::Escriturafallida disco;
    disco.fallarescritura = 1;
    disco.persistente = true;
    EXPECT_EQ(tarvelo::Terminarcambiopendiente(carpeta, disco).estado, Pendiente::fallido);
    EXPECT_TRUE(tarvelo::Existe(carpeta + tarvelo::kArchivodiario));
  }
  // The disk works again: the next start ends it.
  EXPECT_EQ(tarvelo::Terminarcambiopendiente(carpeta).estado, Pendiente::terminado);
  EXPECT_FALSE(tarvelo::Existe(carpeta + tarvelo::kArchivodiario));
}

// The files of the data folder through a disk that fails one named file:
// its open, its size, its reads, or it ends early.
class Discoquefalla : public tarvelo::Accesoaarchivos {
 public:
  enum Que { abrir, tamano, leer, corta };
  Discoquefalla(std::string nombre_, Que que_) : nombre("/" + std::move(nombre_)), que(que_) {}
  int Abrir(const std::string& ruta, bool escritura, int& error) override {
    const int fd = Accesoaarchivos::Abrir(ruta, escritura, error);
    if (fd < 0 || !ruta.ends_with(nombre)) return fd;
    if (que == abrir) {
      Accesoaarchivos::Cerrar(fd);
      error = EIO;
      return -1;
    }
    elegido = fd;
    return fd;
  }
  std::int64_t Tamano(int fd, int& error) override {
    if (fd == elegido && que == tamano) {
      error = EIO;
      return -1;
    }
    return Accesoaarchivos::Tamano(fd, error);
  }
  long Leeren(int fd, void* datos, std::size_t cantidad, std::int64_t posicion, int& error) override {
    if (fd == elegido && (que == leer || que == corta)) {
      error = que == leer ? EIO : 0;
      return que == leer ? -1 : 0;
    }
    return Accesoaarchivos::Leeren(fd, datos, cantidad, posicion, error);
  }
  void Cerrar(int fd) override {
    if (fd == elegido) elegido = -1;
    Accesoaarchivos::Cerrar(fd);
  }

 private:
  std::string nombre;
  Que que;
  int elegido = -1;
};

// A journal, or a record file it names, that the disk does not let be read
// (its open, its size or a read fails, or it ends early) is kept, and the
// start must stop: nothing written, nothing dropped. With the disk well
// again, the next start ends the change.
TEST_F(Diario, LoQueNoSeLeeSeConservaYDetieneElInicio) {
  const Cambioderegistros c = Bajaderuiz();
  for (std::size_t j = 0; j < 2; ++j)
    ASSERT_EQ(tarvelo::Aplicarescritura(tarvelo::Accesodelsistema(), Pos(c.escrituras[j]), c.escrituras[j]), 0);
  prueba::Escribirtexto(carpeta + tarvelo::kArchivodiario, tarvelo::Codificarcambio(c));
  const Foto cortado = Ahora();
  for (const std::string& nombre : {std::string(tarvelo::kArchivodiario), kAsignaturas, kProfesores})
    for (auto que : {Discoquefalla::abrir, Discoquefalla::tamano, Discoquefalla::leer, Discoquefalla::corta}) {
      Poner(cortado);
      Discoquefalla disco(nombre, que);
      const auto r = tarvelo::Terminarcambiopendiente(carpeta, disco);
      EXPECT_EQ(r.estado, Pendiente::fallido) << nombre << " " << que;
      EXPECT_TRUE(r.sinleer) << nombre << " " << que;
      EXPECT_NE(r.error, 0);
      EXPECT_EQ(Ahora(), cortado) << nombre << " " << que;
    }
  EXPECT_EQ(tarvelo::Terminarcambiopendiente(carpeta).estado, Pendiente::terminado);
  EXPECT_FALSE(Hay(tarvelo::kArchivodiario));
}

// A journal damaged on the disk (its last byte gone, a byte changed), one
// that does not read as a change of ours (a cut that keeps fewer bytes than
// the file had, another version), or one that is not a regular file, is
// never deleted: it goes aside under a name of its own, every timetable
// goes, and the records stay as they are. A shift's subjects cut away by a
// change killed before its teachers were are still in the journal set aside.
TEST_F(Diario, UnDiarioDanadoSeApartaSinBorrarse) {
  const Cambioderegistros c = Vaciarturno();
  ASSERT_EQ(tarvelo::Aplicarescritura(tarvelo::Accesodelsistema(), asignaturas, c.escrituras[0]), 0);
  prueba::Escribirtexto(carpeta + tarvelo::Archivosdelturno(3).ordenacion, "la de la noche");
  const Foto cortado = Ahora();
  const std::string bueno = tarvelo::Codificarcambio(c);
  std::string volteado = bueno;
  volteado[bueno.size() / 2] = char(volteado[bueno.size() / 2] ^ 0x01);
  Cambioderegistros corto = c;
  corto.escrituras[0].antes.pop_back();
  EXPECT_FALSE(tarvelo::Decodificarcambio(tarvelo::Codificarcambio(corto)));
  const std::string apartado = std::string(tarvelo::kPrefijodiarioapartado) + "1";
  for (const std::string& bytes :
       {bueno.substr(0, bueno.size() - 1), volteado, tarvelo::Codificarcambio(corto), std::string("TVDIARIO")}) {
    Poner(cortado);
    prueba::Escribirtexto(carpeta + tarvelo::kArchivodiario, bytes);
    const auto r = tarvelo::Terminarcambiopendiente(carpeta);
    EXPECT_EQ(r.estado, Pendiente::danado);
    EXPECT_EQ(r.apartado, carpeta + apartado);
    Foto esperado = cortado;
    esperado.erase(kOrdenacion);
    esperado.erase(tarvelo::Archivosdelturno(3).ordenacion);
    esperado[apartado] = std::vector<unsigned char>(bytes.begin(), bytes.end());
    EXPECT_EQ(Ahora(), esperado) << bytes.size();
  }
  // A second one takes the next number; a folder and a link in its place go
  // aside too, with what they hold.
  prueba::Escribirtexto(carpeta + tarvelo::kArchivodiario, "otro");
  EXPECT_EQ(tarvelo::Terminarcambiopendiente(carpeta).apartado, carpeta + tarvelo::kPrefijodiarioapartado + "2");
  ASSERT_EQ(mkdir((carpeta + tarvelo::kArchivodiario).c_str(), 0700), 0);
  prueba::Escribirtexto(carpeta + tarvelo::kArchivodiario + "/dentro", "algo");
  auto r = tarvelo::Terminarcambiopendiente(carpeta);
  EXPECT_EQ(r.estado, Pendiente::danado);
  EXPECT_EQ(r.apartado, carpeta + tarvelo::kPrefijodiarioapartado + "3");
  EXPECT_EQ(prueba::Leerbytes(r.apartado + "/dentro"), (std::vector<unsigned char>{'a', 'l', 'g', 'o'}));
  ASSERT_EQ(symlink("no-hay", (carpeta + tarvelo::kArchivodiario).c_str()), 0);
  r = tarvelo::Terminarcambiopendiente(carpeta);
  EXPECT_EQ(r.estado, Pendiente::danado);
  struct stat st;
  ASSERT_EQ(lstat(r.apartado.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_FALSE(Hay(tarvelo::kArchivodiario));
}

// Fails the n-th unlink from now (the hook sees only the call's name).
int unlinkafallar = 0;
int Fallarunlink(const char* llamada) {
  return std::string_view(llamada) == "unlink" && --unlinkafallar == 0 ? EIO : 0;
}

// The journal of a change that ended whole but could not be removed is told,
// and a start that finds it later redoes nothing over work made since: a
// timetable generated afterwards is not the one the change voided. One of a
// change that failed and was undone whole writes nothing either.
TEST_F(Diario, UnDiarioQueNoSePudoBorrarNoRehaceNada) {
  const Foto antes = Ahora();
  unlinkafallar = 2;  // the timetable's, then the journal's
  tarvelo::sistema::Ponerantesdellamar(Fallarunlink);
  auto r = tarvelo::Hacercambio(carpeta, Bajaderuiz(), profesores, asignaturas);
  tarvelo::sistema::Ponerantesdellamar(nullptr);
  EXPECT_EQ(r.error, 0);
  EXPECT_EQ(r.errordiario, EIO);
  ASSERT_TRUE(Hay(tarvelo::kArchivodiario));
  EXPECT_FALSE(Hay(kOrdenacion));
  prueba::Escribirtexto(carpeta + kOrdenacion, std::string(216, '\x07'));
  Foto despues = Ahora();
  despues.erase(tarvelo::kArchivodiario);
  auto p = tarvelo::Terminarcambiopendiente(carpeta);
  EXPECT_EQ(p.estado, Pendiente::terminado);
  EXPECT_EQ(Ahora(), despues);

  Poner(antes);
  unlinkafallar = 1;  // the journal's, after the undoing
  tarvelo::sistema::Ponerantesdellamar(Fallarunlink);
  prueba::Escriturafallida disco;
  disco.fallarescritura = 2;
  r = tarvelo::Hacercambio(carpeta, Bajaderuiz(), profesores, asignaturas, disco);
  tarvelo::sistema::Ponerantesdellamar(nullptr);
  EXPECT_NE(r.error, 0);
  EXPECT_FALSE(r.amedias);
  EXPECT_EQ(r.errordiario, EIO);
  ASSERT_TRUE(Hay(tarvelo::kArchivodiario));
  p = tarvelo::Terminarcambiopendiente(carpeta);
  EXPECT_EQ(p.estado, Pendiente::sinhacer);
  EXPECT_EQ(Ahora(), antes);
}

// Two new subjects at the end of the file, one after the other: each write
// is checked against the file as the one before it left it, whether the run
// was killed before either, after the first or after both. A change that
// writes one place twice is refused before anything, and no journal with
// one reads.
TEST_F(Diario, DosEscriturasEnUnArchivoSeCompruebanEnOrden) {
  const Asignatura a = Hacerasignatura(u"Dibujo", 3, 2, 1, u"A"), b = Hacerasignatura(u"Canto", 3, 3, 1, u"A");
  const std::int64_t fin = 5 * 424;
  Cambioderegistros c;
  c.turno = 2;
  c.escrituras.resize(2);
  ASSERT_EQ(tarvelo::Prepararescritura(tarvelo::Accesodelsistema(), asignaturas, false, fin, &a, sizeof a,
                                       c.escrituras[0]),
            0);
  const auto* bb = reinterpret_cast<const unsigned char*>(&b);
  c.escrituras[1] = {false, false, fin + 424, fin + 424, {}, {bb, bb + sizeof b}};
  const Foto antes = Ahora();
  ASSERT_EQ(tarvelo::Hacercambio(carpeta, c, profesores, asignaturas).error, 0);
  const Foto despues = Ahora();
  for (std::size_t k = 0; k <= 2; ++k) {
    Poner(antes);
    for (std::size_t j = 0; j < k; ++j)
      ASSERT_EQ(tarvelo::Aplicarescritura(tarvelo::Accesodelsistema(), asignaturas, c.escrituras[j]), 0);
    prueba::Escribirtexto(carpeta + tarvelo::kArchivodiario, tarvelo::Codificarcambio(c));
    EXPECT_EQ(tarvelo::Terminarcambiopendiente(carpeta).estado, k ? Pendiente::terminado : Pendiente::sinhacer);
    EXPECT_EQ(Ahora(), k ? despues : antes) << k;
  }
  Poner(antes);
  Cambioderegistros doble = c;
  doble.escrituras[1] = {false, false, fin, fin + 424, c.escrituras[0].despues, {bb, bb + sizeof b}};
  EXPECT_EQ(tarvelo::Hacercambio(carpeta, doble, profesores, asignaturas).error, EINVAL);
  EXPECT_EQ(Ahora(), antes);
  EXPECT_FALSE(tarvelo::Decodificarcambio(tarvelo::Codificarcambio(doble)));
}

// A change whose third write fails is undone at once; a run killed at any
// call of that undoing (the journal still in place) leaves, once the next
// start has ended it, the files before the change or after it.
TEST_F(Diario, UnDeshacerCortadoDejaElAntesOElDespues) {
  const Cambioderegistros c = Bajaderuiz();
  const Foto antes = Ahora();
  ASSERT_EQ(tarvelo::Hacercambio(carpeta, c, profesores, asignaturas).error, 0);
  const Foto despues = Ahora();
  Poner(antes);
  const auto hacer = [&] {
    prueba::Escriturafallida disco;
    disco.fallarescritura = 3;
    EXPECT_NE(tarvelo::Hacercambio(carpeta, c, profesores, asignaturas, disco).error, 0);
  };
  const std::vector<std::string> llamadas = prueba::Llamadasde(hacer);
  EXPECT_EQ(Ahora(), antes);
  const auto [enantes, endespues] = prueba::Cortarcadallamada(
      hacer, llamadas, [&] { Poner(antes); },
      [&] {
        tarvelo::Borrartemporales(carpeta);
        tarvelo::Terminarcambiopendiente(carpeta);
      },
      [&] { return Ahora(); }, antes, despues);
  EXPECT_GT(enantes, 0);
  EXPECT_GT(endespues, 0);
}

// The heart of it: a run killed at each of the change's system calls in turn,
// then a start. Every start finds the files exactly as before the change or
// exactly as after it, with no journal and no new file of a replace left.
class Cortes : public Diario, public ::testing::WithParamInterface<int> {};

TEST_P(Cortes, CadaLlamadaDejaElAntesOElDespues) {
  Cambioderegistros cambio;
  switch (GetParam()) {
    case 0:
      cambio = Bajaderuiz();
      break;
    case 1:
      cambio = Vaciarturno();
      break;
    case 2: {
      // A new teacher over a partial record at the end of the file, with the
      // timetable voided and the tree written.
      Cerrar();
      auto b = prueba::Leerbytes(carpeta + kProfesores);
      b.resize(b.size() + 50, 0x5A);
      prueba::Escribirbytes(carpeta + kProfesores, b);
      Abrir();
      const Profesor nuevo = Hacerprofesor(u"Vega", u"Olga", 4);
      cambio.turno = 2;
      cambio.escrituras.resize(1);
      ASSERT_EQ(tarvelo::Prepararescritura(tarvelo::Accesodelsistema(), profesores, true, 3 * 124, &nuevo,
                                           sizeof nuevo, cambio.escrituras[0]),
                0);
      cambio.descartarordenacion = true;
      cambio.indice = "con Vega";
      break;
    }
    case 4:
      // A shift whose teachers have no subjects: the cut of its empty
      // subject file writes nothing and is left out, so the teachers' cut
      // alone tells how far it went.
      Cerrar();
      prueba::Escribirtexto(carpeta + kAsignaturas, "");
      Abrir();
      cambio = Vaciarturno();
      break;
    case 3: {
      // A subject changed in place: the timetable stays, the tree is not written.
      Asignatura musica = Hacerasignatura(u"Música", 2, 2, 2, u"B");
      musica.horassemanales = 5;
      cambio.turno = 2;
      cambio.escrituras.resize(1);
      ASSERT_EQ(tarvelo::Prepararescritura(tarvelo::Accesodelsistema(), asignaturas, false, 2 * 424, &musica,
                                           sizeof musica, cambio.escrituras[0]),
                0);
      break;
    }
  }
  const Foto antes = Ahora();
  const auto hacer = [&] { tarvelo::Hacercambio(carpeta, cambio, profesores, asignaturas); };
  const std::vector<std::string> llamadas = prueba::Llamadasde(hacer);
  const Foto despues = Ahora();
  ASSERT_NE(antes, despues);
  // The journal (made, written, flushed, renamed), the writes (each written
  // and flushed), the timetable and the tree, the journal's removal.
  ASSERT_GE(llamadas.size(), 6u + 2 * cambio.escrituras.size());
  const auto [enantes, endespues] = prueba::Cortarcadallamada(
      hacer, llamadas, [&] { Poner(antes); },
      [&] {
        tarvelo::Borrartemporales(carpeta);
        EXPECT_NE(tarvelo::Terminarcambiopendiente(carpeta).estado, Pendiente::ajeno);
      },
      [&] { return Ahora(); }, antes, despues);
  // Killed before the first write into a record file (the journal's calls
  // and the write's own): before, whether the journal was in place or not;
  // from the first write on, after.
  const auto primera = std::find_if(llamadas.begin(), llamadas.end(),
                                    [](const std::string& l) { return l == "pwrite" || l == "ftruncate"; });
  ASSERT_NE(primera, llamadas.end());
  const int antesdeescribir = int(primera - llamadas.begin()) + 1;
  EXPECT_EQ(enantes, antesdeescribir);
  EXPECT_EQ(endespues, int(llamadas.size()) - antesdeescribir);
}

std::string Nombredecambio(const ::testing::TestParamInfo<int>& i) {
  static const char* const nombres[] = {"Bajadeprofesor", "Turnoentero", "Altaalfinal", "Cambioensulugar",
                                        "Turnosinasignaturas"};
  return nombres[i.param];
}

INSTANTIATE_TEST_SUITE_P(Cambios, Cortes, ::testing::Values(0, 1, 2, 3, 4), Nombredecambio);

}  // namespace
