// A change of a shift's records made whole: its writes undone on a failure
// by the same code a start runs, its commit record the one decision a start
// reads (redo or undo), and a run killed at any of its system calls leaving,
// once the next start has ended it, exactly the files before the change or
// exactly the files after it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "durable/identidad.h"
#include "durable/reemplazo.h"
#include "durable/sistema.h"
#include "store/archivosdeturno.h"
#include "store/diario.h"
#include "store/indice.h"
#include "store/limites.h"
#include "store/protegidos.h"
#include "tests/support/accesofallido.h"
#include "tests/support/cortes.h"
#include "tests/support/escriturafallida.h"
#include "tests/support/registros.h"
#include "tests/support/vigilancia.h"

namespace {

using prueba::Hacerasignatura;
using prueba::Hacerprofesor;
using tarvelo::Asignatura;
using tarvelo::Escrituraenlugar;
using tarvelo::Cambioderegistros;
using tarvelo::Pendiente;
using tarvelo::sistema::Llamada;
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
    // The set has had a change before: it has its identity, which its
    // journals name (durable/identidad.h).
    ASSERT_EQ(tarvelo::Asegurarididentidad(carpeta, identidad), 0);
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
  int Pos(const Escrituraenlugar& c) { return c.archivo == kProfesores ? profesores : asignaturas; }
  // A record file as a change names it.
  tarvelo::Archivoabierto Profesores() const { return {kProfesores, profesores}; }
  tarvelo::Archivoabierto Asignaturas() const { return {kAsignaturas, asignaturas}; }
  // `hacer` killed before each of its calls in turn, from the folder as
  // `antes`, and a start after each: how many starts found `antes`, how
  // many `despues` (anything else fails).
  prueba::Cuentadecortes Cortaryempezar(const std::function<void()>& hacer, const std::vector<std::string>& llamadas,
                                        const Foto& antes, const Foto& despues) {
    return prueba::Cortarcadallamada(
        hacer, llamadas, [&] { Poner(antes); },
        [&] {
          tarvelo::Borrartemporales(carpeta);
          EXPECT_NE(prueba::Terminarpendiente(carpeta).estado, Pendiente::danado);
        },
        [&] { return Ahora(); }, antes, despues);
  }

  // A blank over a record of one of the files.
  Escrituraenlugar Blanco(bool docentes, std::int64_t posicion) {
    Escrituraenlugar c;
    const tarvelo::Archivoabierto archivo = docentes ? Profesores() : Asignaturas();
    if (docentes) {
      const Profesor blanco;
      EXPECT_EQ(tarvelo::Prepararescritura(archivo, posicion * 124, &blanco, sizeof blanco, c), 0);
    } else {
      const Asignatura blanco;
      EXPECT_EQ(tarvelo::Prepararescritura(archivo, posicion * 424, &blanco, sizeof blanco, c), 0);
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
    return c;
  }
  Cambioderegistros Vaciarturno() {
    Cambioderegistros c;
    c.turno = 2;
    c.escrituras.resize(2);
    EXPECT_EQ(tarvelo::Prepararvaciado(Asignaturas(), c.escrituras[0]), 0);
    EXPECT_EQ(tarvelo::Prepararvaciado(Profesores(), c.escrituras[1]), 0);
    c.descartarordenacion = true;
    c.indice = "el turno vacio";
    return c;
  }
  // The journal a run killed after the first `hechas` writes leaves, with
  // its commit record when `confirmado` (every write made).
  void Dejardiario(const Cambioderegistros& c, std::size_t hechas, bool confirmado) {
    const std::string diario = prueba::Diariode(carpeta, c, confirmado);
    for (std::size_t j = 0; j < hechas; ++j) ASSERT_EQ(prueba::Aplicarescritura(Pos(c.escrituras[j]), c.escrituras[j]), 0);
    prueba::Escribirtexto(carpeta + tarvelo::kArchivodiario, diario);
  }
  bool Hay(const std::string& nombre) { return prueba::Existe(carpeta + nombre); }

  std::string carpeta;
  std::string identidad;
  int profesores = -1, asignaturas = -1;
};

TEST_F(Diario, ElDiarioSeLeeTalComoSeEscribio) {
  for (const Cambioderegistros& c : {Bajaderuiz(), Vaciarturno(), Cambioderegistros{3, {}, false, {}}})
    for (bool confirmado : {false, true}) {
      const std::string bytes = prueba::Diariode(carpeta, c, confirmado);
      const auto leido = tarvelo::Decodificardiario(bytes);
      ASSERT_TRUE(leido);
      EXPECT_EQ(leido->confirmado, confirmado);
      tarvelo::Transaccion t = tarvelo::Transacciondecambio(c);
      t.identidad = identidad;
      if (!t.borrados.empty()) t.borrados[0].huella = leido->transaccion.borrados[0].huella;
      EXPECT_EQ(leido->transaccion, t);
    }
}

TEST_F(Diario, UnCambioHechoDejaLosArchivosElIndiceYNingunDiario) {
  Foto esperado = Ahora();
  const auto r = tarvelo::Hacercambio(carpeta, Bajaderuiz(), profesores, asignaturas);
  EXPECT_EQ(r.error, 0);
  EXPECT_EQ(r.errorborrado, 0);
  EXPECT_EQ(r.errorreemplazo, 0);
  EXPECT_EQ(r.errordiario, 0);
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

// A write or a flush that fails, wherever it is, undoes the change whole:
// the files, the timetable and the index are as they were, and no journal
// stays.
TEST_F(Diario, UnaEscrituraFallidaDeshaceElCambioEntero) {
  const Foto antes = Ahora();
  for (int k = 1; k <= 4; ++k) {
    for (bool sincronizacion : {false, true}) {
      if (sincronizacion && k > 2) continue;  // one flush a file
      prueba::Escriturafallida disco;
      disco.Instalar();
      (sincronizacion ? disco.fallarsincronizacion : disco.fallarescritura) = k;
      disco.parcial = true;
      const auto r = tarvelo::Hacercambio(carpeta, Bajaderuiz(), profesores, asignaturas);
      EXPECT_NE(r.error, 0) << k;
      // The subjects' flush fails as their first write, the teachers' as his.
      EXPECT_EQ(r.fallida, sincronizacion ? (k == 1 ? 0u : 3u) : std::size_t(k - 1)) << k;
      // The notice names the file of that write: Ruiz's subjects, then him.
      EXPECT_EQ(r.archivo, carpeta + (r.fallida == 3 ? kProfesores : kAsignaturas)) << k;
      EXPECT_FALSE(r.lectura) << k;
      EXPECT_FALSE(r.amedias);
      EXPECT_EQ(Ahora(), antes) << k << sincronizacion;
    }
  }
  // A whole shift, failing at the second file's cut.
  prueba::Escriturafallida disco;
  disco.Instalar();
  disco.fallartruncado = 2;
  EXPECT_NE(tarvelo::Hacercambio(carpeta, Vaciarturno(), profesores, asignaturas).error, 0);
  EXPECT_EQ(Ahora(), antes);
}

// A journal that cannot be written stops the change before anything; so
// does one whose commit cannot be written or made durable: it is taken back,
// and the writes are undone.
TEST_F(Diario, SinDiarioOSinConfirmacionNoHayCambio) {
  const Foto antes = Ahora();
  struct Caso {
    const char* llamada;
    bool deldiario;  // only on the journal itself
  } casos[] = {{"mkostemp", false}, {"pwrite", true}, {"fdatasync", true}};
  for (const Caso& c : casos) {
    bool fallada = false;
    prueba::Vigilanciacon fallar([&](Llamada& l) {
      if (fallada || std::string_view(l.nombre) != c.llamada) return 0;
      if (c.deldiario && prueba::Nombredearchivo(prueba::Rutadedescriptor(l.fd)) != tarvelo::kArchivodiario) return 0;
      fallada = true;
      return ENOSPC;
    });
    const auto r = tarvelo::Hacercambio(carpeta, Bajaderuiz(), profesores, asignaturas);
    EXPECT_EQ(r.error, ENOSPC) << c.llamada;
    EXPECT_EQ(r.fallida, 4u) << c.llamada;
    EXPECT_EQ(r.archivo, carpeta + tarvelo::kArchivodiario) << c.llamada;
    EXPECT_FALSE(r.lectura) << c.llamada;
    EXPECT_FALSE(r.amedias) << c.llamada;
    EXPECT_EQ(Ahora(), antes) << c.llamada;
  }
  // A commit that can be neither made durable nor taken back: the journal
  // stays, and the change stops part-way for the next start to decide.
  prueba::Vigilanciacon roto([](Llamada& l) {
    const std::string_view n = l.nombre;
    if (n != "fdatasync" && n != "ftruncate") return 0;
    return prueba::Nombredearchivo(prueba::Rutadedescriptor(l.fd)) == tarvelo::kArchivodiario ? EIO : 0;
  });
  const auto r = tarvelo::Hacercambio(carpeta, Bajaderuiz(), profesores, asignaturas);
  EXPECT_EQ(r.error, EIO);
  EXPECT_TRUE(r.amedias);
  EXPECT_TRUE(Hay(tarvelo::kArchivodiario));
}

// What fails before the journal is named for what it is: the record file
// the change reads as it finds it, or the set's identity read, made, written
// or synced, with whether the call was a read; never the journal, which was
// not yet there. Nothing changes.
TEST_F(Diario, LoQueFallaAntesDelDiarioSeNombraComoLecturaOEscritura) {
  const std::string identidadruta = carpeta + tarvelo::kIdentidaddeconjunto;
  struct Caso {
    const char* llamada;
    std::string archivo;  // the file whose call fails (its temporary name holds it)
    bool sinidentidad;    // the set has none yet: the change makes it
    bool lectura;
  } casos[] = {
      {"pread", carpeta + kAsignaturas, false, true},
      {"fstat", carpeta + kAsignaturas, false, true},
      {"read", identidadruta, false, true},
      {"mkostemp", identidadruta, true, false},
      {"write", identidadruta, true, false},
      {"fdatasync", identidadruta, true, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.llamada);
    if (c.sinidentidad) {
      ASSERT_EQ(unlink(identidadruta.c_str()), 0);
    }
    const Cambioderegistros cambio = Bajaderuiz();
    const Foto antes = Ahora();
    bool fallada = false;
    prueba::Vigilanciacon fallar([&](Llamada& l) {
      if (fallada || std::string_view(l.nombre) != c.llamada) return 0;
      const std::string ruta = l.ruta ? std::string(l.ruta) : prueba::Rutadedescriptor(l.fd);
      if (ruta.find(prueba::Nombredearchivo(c.archivo)) == std::string::npos) return 0;
      fallada = true;
      return EIO;
    });
    const auto r = tarvelo::Hacercambio(carpeta, cambio, profesores, asignaturas);
    fallar.Quitar();
    EXPECT_TRUE(fallada);
    EXPECT_EQ(r.error, EIO);
    EXPECT_EQ(r.fallida, 4u);
    EXPECT_EQ(r.archivo, c.archivo);
    EXPECT_EQ(r.lectura, c.lectura);
    EXPECT_FALSE(r.amedias);
    EXPECT_EQ(Ahora(), antes);
    if (c.sinidentidad) {
      ASSERT_EQ(tarvelo::Asegurarididentidad(carpeta, identidad), 0);
    }
  }
}

// A disk that stays broken cannot undo either: the change stopped part-way,
// says so, and keeps its journal, uncommitted; the next start undoes it.
TEST_F(Diario, UnCambioQueNoSePuedeDeshacerLoDiceYDejaSuDiario) {
  const Foto antes = Ahora();
  const Cambioderegistros c = Bajaderuiz();
  {
    prueba::Escriturafallida disco;
    disco.Instalar();
    disco.fallarescritura = 2;
    disco.persistente = true;
    const auto r = tarvelo::Hacercambio(carpeta, c, profesores, asignaturas);
    EXPECT_NE(r.error, 0);
    EXPECT_TRUE(r.amedias);
    EXPECT_TRUE(Hay(kOrdenacion));
    EXPECT_TRUE(Hay(tarvelo::kArchivodiario));
  }
  EXPECT_EQ(prueba::Terminarpendiente(carpeta).estado, Pendiente::sinhacer);
  EXPECT_EQ(Ahora(), antes);
}

// The next start with a journal left decides by its commit record alone:
// uncommitted, the change is undone, however many of its writes were made;
// committed, it is redone and completed.
TEST_F(Diario, ElInicioDecidePorLaConfirmacion) {
  EXPECT_EQ(prueba::Terminarpendiente(carpeta).estado, Pendiente::ninguno);
  const Cambioderegistros c = Bajaderuiz();
  const Foto antes = Ahora();
  ASSERT_EQ(tarvelo::Hacercambio(carpeta, c, profesores, asignaturas).error, 0);
  const Foto despues = Ahora();
  for (std::size_t k = 0; k <= c.escrituras.size(); ++k)
    for (bool confirmado : {false, true}) {
      if (confirmado && k < c.escrituras.size()) continue;  // a commit comes after every write
      Poner(antes);
      Dejardiario(c, k, confirmado);
      const auto r = prueba::Terminarpendiente(carpeta);
      EXPECT_EQ(r.estado, confirmado ? Pendiente::terminado : Pendiente::sinhacer) << k;
      EXPECT_EQ(Ahora(), confirmado ? despues : antes) << k;
    }
  // Committed, with a record torn back to its old bytes in part (a power cut
  // that kept only some sectors of a write made before the commit would not
  // be possible, but a redo does not look): redone all the same.
  Poner(antes);
  Dejardiario(c, c.escrituras.size(), true);
  {
    const Asignatura otra = Hacerasignatura(u"Dibujo", 2, 1, 1, u"A");
    ASSERT_EQ(pwrite(asignaturas, &otra, 200, 0), 200);
  }
  EXPECT_EQ(prueba::Terminarpendiente(carpeta).estado, Pendiente::terminado);
  EXPECT_EQ(Ahora(), despues);
}

// A journal larger than the bound the caller gives (what its changes can
// write at most) is none of ours: set aside unread and told with its size,
// the records as they are, the timetables voided. One of exactly the bound
// is read and ended as any.
TEST_F(Diario, UnDiarioMayorQueLaCotaSeApartaSinLeerse) {
  const Cambioderegistros c = Bajaderuiz();
  const Foto antes = Ahora();
  Dejardiario(c, 1, false);
  const Foto dejado = Ahora();
  const std::uint64_t largo = dejado.at(tarvelo::kArchivodiario).size();
  auto r = tarvelo::Terminartransaccionpendiente(carpeta, tarvelo::Ordenacionesdeturnos(), largo);
  EXPECT_EQ(r.estado, Pendiente::sinhacer);
  EXPECT_EQ(r.tamano, 0u);
  EXPECT_EQ(Ahora(), antes);
  Poner(antes);
  Dejardiario(c, 1, false);
  std::uint64_t leidos = 0;
  {
    prueba::Vigilanciacon vigilancia([&](prueba::Llamada& l) {
      if (std::string(l.nombre) == "read" || std::string(l.nombre) == "pread")
        if (prueba::Rutadedescriptor(l.fd) == carpeta + tarvelo::kArchivodiario) leidos += l.cantidad;
      return 0;
    });
    r = tarvelo::Terminartransaccionpendiente(carpeta, tarvelo::Ordenacionesdeturnos(), largo - 1);
  }
  EXPECT_EQ(leidos, 0u);
  EXPECT_EQ(r.estado, Pendiente::danado);
  EXPECT_EQ(r.tamano, largo);
  EXPECT_FALSE(r.ajeno);
  EXPECT_EQ(r.apartado, carpeta + tarvelo::kPrefijodiarioapartado + "1");
  Foto esperado = dejado;
  esperado[std::string(tarvelo::kPrefijodiarioapartado) + "1"] = esperado.at(tarvelo::kArchivodiario);
  esperado.erase(tarvelo::kArchivodiario);
  esperado.erase(kOrdenacion);
  EXPECT_EQ(Ahora(), esperado);
}

// No change is made whose journal would pass the bound: refused before its
// journal is written, the files as they were; at the bound it is made.
TEST_F(Diario, UnCambioCuyoDiarioPasaLaCotaNoSeHace) {
  const Cambioderegistros c = Bajaderuiz();
  const Foto antes = Ahora();
  const std::uint64_t largo = prueba::Diariode(carpeta, c, true).size();
  const tarvelo::Archivosdeturno& a = tarvelo::Archivosdelturno(c.turno);
  const std::vector<tarvelo::Archivoabierto> abiertos = {{a.profesores, profesores}, {a.asignaturas, asignaturas}};
  auto r = tarvelo::Hacertransaccion(carpeta, tarvelo::Transacciondecambio(c), abiertos, largo - 1);
  EXPECT_EQ(r.error, EFBIG);
  EXPECT_EQ(r.archivo, carpeta + tarvelo::kArchivodiario);
  EXPECT_FALSE(r.amedias);
  EXPECT_EQ(Ahora(), antes);
  r = tarvelo::Hacertransaccion(carpeta, tarvelo::Transacciondecambio(c), abiertos, largo);
  EXPECT_EQ(r.error, 0);
  EXPECT_NE(Ahora(), antes);
  EXPECT_FALSE(Hay(tarvelo::kArchivodiario));
}

// The bound the program gives both is far above what a school's change
// writes and far below what a start could read whole.
TEST_F(Diario, LaCotaDeUnCambioVieneDeLosLimitesDeLosRegistros) {
  const std::uint64_t cota = tarvelo::Largomaximodecambio();
  // A whole shift emptied at the limits: both files' bytes before.
  EXPECT_GT(cota, tarvelo::Tamanomaximo("acmañana.dat") + tarvelo::Tamanomaximo("mat1.dat"));
  // A teacher blanked with as many subjects as a file can hold.
  EXPECT_GT(cota, std::uint64_t(tarvelo::kMaximoderegistros) * 2 * sizeof(Asignatura));
  EXPECT_LT(cota, std::uint64_t(1) << 30);
}

// What a power cut may leave of an unsynced write is any subset of its
// sectors: the start ends the change exactly before or after it whatever
// bytes the records hold in the places the change writes, as its commit
// record says, never by looking at them.
TEST_F(Diario, UnaEscrituraRotaSeDeshaceORehaceSegunElDiario) {
  const Cambioderegistros c = Bajaderuiz();
  const Foto antes = Ahora();
  ASSERT_EQ(tarvelo::Hacercambio(carpeta, c, profesores, asignaturas).error, 0);
  const Foto despues = Ahora();
  const unsigned char rellenos[] = {0x00, 0xFF, 0x5A};
  for (bool confirmado : {false, true})
    for (std::size_t k = 0; k < c.escrituras.size(); ++k)
      for (unsigned char relleno : rellenos) {
        Poner(antes);
        Dejardiario(c, confirmado ? c.escrituras.size() : k, confirmado);
        // The k-th write's place holds its bytes after in its first half
        // and anything in the rest.
        const Escrituraenlugar& w = c.escrituras[k];
        std::vector<unsigned char> roto = w.despues;
        std::fill(roto.begin() + std::ptrdiff_t(roto.size() / 2), roto.end(), relleno);
        ASSERT_EQ(pwrite(Pos(w), roto.data(), roto.size(), off_t(w.posicion)), ssize_t(roto.size()));
        EXPECT_EQ(prueba::Terminarpendiente(carpeta).estado,
                  confirmado ? Pendiente::terminado : Pendiente::sinhacer);
        EXPECT_EQ(Ahora(), confirmado ? despues : antes) << k << " " << int(relleno);
      }
}

// A commit record torn (only part of it on the disk, or bytes after the
// change, no more than a record's, that are not its record) leaves the
// change uncommitted: undone.
TEST_F(Diario, UnaConfirmacionRotaNoConfirma) {
  const Cambioderegistros c = Bajaderuiz();
  const Foto antes = Ahora();
  const std::string diario = prueba::Diariode(carpeta, c, false);
  const std::string confirmacion = tarvelo::Confirmaciondediario(diario);
  std::vector<std::string> rotas;
  for (std::size_t n = 1; n < confirmacion.size(); ++n) rotas.push_back(confirmacion.substr(0, n));
  rotas.push_back(std::string(confirmacion.size(), '\0'));
  std::string volteada = confirmacion;
  volteada.back() = char(volteada.back() ^ 1);
  rotas.push_back(volteada);
  for (const std::string& r : rotas) {
    Poner(antes);
    for (const Escrituraenlugar& w : c.escrituras) ASSERT_EQ(prueba::Aplicarescritura(Pos(w), w), 0);
    prueba::Escribirtexto(carpeta + tarvelo::kArchivodiario, diario + r);
    EXPECT_EQ(prueba::Terminarpendiente(carpeta).estado, Pendiente::sinhacer) << r.size();
    EXPECT_EQ(Ahora(), antes) << r.size();
  }
}

// A start that cannot redo or undo keeps the journal for the next.
TEST_F(Diario, ElInicioQueNoPuedeTerminarConservaElDiario) {
  const Cambioderegistros c = Bajaderuiz();
  const Foto antes = Ahora();
  ASSERT_EQ(tarvelo::Hacercambio(carpeta, c, profesores, asignaturas).error, 0);
  const Foto despues = Ahora();
  for (bool confirmado : {false, true}) {
    Poner(antes);
    Dejardiario(c, confirmado ? c.escrituras.size() : 1, confirmado);
    const Foto cortado = Ahora();
    {
      prueba::Escriturafallida disco;
      disco.Instalar();
      disco.fallarescritura = 1;
      disco.persistente = true;
      const auto r = prueba::Terminarpendiente(carpeta);
      EXPECT_EQ(r.estado, Pendiente::fallido);
      EXPECT_EQ(r.error, ENOSPC);
      EXPECT_FALSE(r.sinleer);
      EXPECT_TRUE(Hay(tarvelo::kArchivodiario));
    }
    // The disk works again: the next start ends it.
    EXPECT_EQ(prueba::Terminarpendiente(carpeta).estado, confirmado ? Pendiente::terminado : Pendiente::sinhacer);
    EXPECT_EQ(Ahora(), confirmado ? despues : antes);
  }
}

// A journal that the disk does not let be read (its open, its size or a read
// fails, or it ends early), or a record file it names that does not open or
// tell its size (at its open, or when the size is held against the change's),
// is kept, and the start must stop: nothing written, nothing dropped, never
// taken for a journal that does not fit. With the disk well again, the next
// start ends the change. (No byte of a record file is read: undoing and
// redoing only write.)
TEST_F(Diario, LoQueNoSeLeeSeConservaYDetieneElInicio) {
  const Cambioderegistros c = Bajaderuiz();
  const Foto antes = Ahora();
  Dejardiario(c, 2, false);
  const Foto cortado = Ahora();
  // tamanodespues: every stat of the file but its open's own fails.
  enum Que { abrir, tamano, tamanodespues, leer, corta };
  for (const std::string& nombre : {std::string(tarvelo::kArchivodiario), kAsignaturas, kProfesores})
    for (Que que : {abrir, tamano, tamanodespues, leer, corta}) {
      // The named file's open, its stat, or its reads fail; or it ends at once.
      int elegido = -1;
      int estados = 0;
      prueba::Vigilanciacon disco(
          [&](Llamada& l) {
            const std::string_view n = l.nombre;
            if (n == "open") return l.ruta && std::string_view(l.ruta).ends_with("/" + nombre) && que == abrir ? EIO : 0;
            if (l.fd < 0 || l.fd != elegido) return 0;
            if (n == "fstat" && que == tamano) return EIO;
            if (n == "fstat" && que == tamanodespues && ++estados > 1) return EIO;
            if ((n == "read" || n == "pread") && que == leer) return EIO;
            if ((n == "read" || n == "pread") && que == corta) l.cantidad = 0;
            return 0;
          },
          [&](const Llamada& l) {
            if (std::string_view(l.nombre) == "open" && l.resultado >= 0 && std::string_view(l.ruta).ends_with("/" + nombre))
              elegido = int(l.resultado);
          });
      const auto r = prueba::Terminarpendiente(carpeta);
      if (nombre != tarvelo::kArchivodiario && (que == leer || que == corta)) {
        EXPECT_EQ(r.estado, Pendiente::sinhacer) << nombre << " " << que;
        EXPECT_EQ(Ahora(), antes) << nombre << " " << que;
        Poner(cortado);
        continue;
      }
      EXPECT_EQ(r.estado, Pendiente::fallido) << nombre << " " << que;
      EXPECT_TRUE(r.sinleer) << nombre << " " << que;
      EXPECT_NE(r.error, 0);
      EXPECT_EQ(Ahora(), cortado) << nombre << " " << que;
    }
  EXPECT_EQ(prueba::Terminarpendiente(carpeta).estado, Pendiente::sinhacer);
  EXPECT_EQ(Ahora(), antes);
}

// A journal damaged on the disk (its last byte gone, a byte changed), one
// that does not read as a change of ours (a cut that keeps fewer bytes than
// the file had, another version, more bytes after its commit record), or
// one that is not a regular file, is
// never deleted: it goes aside under a name of its own, every timetable
// goes, and the records stay as they are. A shift's subjects cut away by a
// change killed before its teachers were are still in the journal set aside.
TEST_F(Diario, UnDiarioDanadoSeApartaSinBorrarse) {
  const Cambioderegistros c = Vaciarturno();
  const std::string bueno = prueba::Diariode(carpeta, c);
  ASSERT_EQ(prueba::Aplicarescritura(asignaturas, c.escrituras[0]), 0);
  prueba::Escribirtexto(carpeta + tarvelo::Archivosdelturno(3).ordenacion, "la de la noche");
  const Foto cortado = Ahora();
  std::string volteado = bueno;
  volteado[bueno.size() / 2] = char(volteado[bueno.size() / 2] ^ 0x01);
  Cambioderegistros corto = c;
  corto.escrituras[0].antes.pop_back();
  const std::string malo = prueba::Diariode(carpeta, corto);
  EXPECT_FALSE(tarvelo::Decodificardiario(malo));
  const std::string apartado = std::string(tarvelo::kPrefijodiarioapartado) + "1";
  // A commit record with a byte after it is more than a power cut leaves.
  const std::string largo = bueno + tarvelo::Confirmaciondediario(bueno) + "x";
  for (const std::string& bytes : {bueno.substr(0, bueno.size() - 1), volteado, malo, std::string("TVDIARIO"), largo}) {
    Poner(cortado);
    prueba::Escribirtexto(carpeta + tarvelo::kArchivodiario, bytes);
    const auto r = prueba::Terminarpendiente(carpeta);
    EXPECT_EQ(r.estado, Pendiente::danado);
    EXPECT_FALSE(r.ajeno);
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
  EXPECT_EQ(prueba::Terminarpendiente(carpeta).apartado, carpeta + tarvelo::kPrefijodiarioapartado + "2");
  ASSERT_EQ(mkdir((carpeta + tarvelo::kArchivodiario).c_str(), 0700), 0);
  prueba::Escribirtexto(carpeta + tarvelo::kArchivodiario + "/dentro", "algo");
  auto r = prueba::Terminarpendiente(carpeta);
  EXPECT_EQ(r.estado, Pendiente::danado);
  EXPECT_EQ(r.apartado, carpeta + tarvelo::kPrefijodiarioapartado + "3");
  EXPECT_EQ(prueba::Leerbytes(r.apartado + "/dentro"), (std::vector<unsigned char>{'a', 'l', 'g', 'o'}));
  ASSERT_EQ(symlink("no-hay", (carpeta + tarvelo::kArchivodiario).c_str()), 0);
  r = prueba::Terminarpendiente(carpeta);
  EXPECT_EQ(r.estado, Pendiente::danado);
  struct stat st;
  ASSERT_EQ(lstat(r.apartado.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_FALSE(Hay(tarvelo::kArchivodiario));
}

// Where the file system has no rename that keeps a name it finds
// (renameat2 refuses RENAME_NOREPLACE with EINVAL), a damaged journal goes
// aside all the same: under the first number no entry holds, its own name
// left free, every byte of it kept.
TEST_F(Diario, SinRenombradoExclusivoElDiarioSeApartaIgual) {
  const std::string uno = std::string(tarvelo::kPrefijodiarioapartado) + "1";
  const std::string dos = std::string(tarvelo::kPrefijodiarioapartado) + "2";
  prueba::Escribirtexto(carpeta + uno, "el de antes");
  prueba::Escribirtexto(carpeta + tarvelo::kArchivodiario, "TVDIARIO roto");
  Foto esperado = Ahora();
  esperado.erase(tarvelo::kArchivodiario);
  esperado.erase(kOrdenacion);
  esperado[dos] = prueba::Leerbytes(carpeta + tarvelo::kArchivodiario);
  int rechazos = 0;
  tarvelo::Resultadodependiente r;
  {
    prueba::Vigilanciacon sinexclusivo([&](Llamada& l) {
      if (std::string_view(l.nombre) != "renameat2") return 0;
      ++rechazos;
      return EINVAL;
    });
    r = prueba::Terminarpendiente(carpeta);
  }
  EXPECT_GT(rechazos, 0);
  EXPECT_EQ(r.estado, Pendiente::danado);
  EXPECT_EQ(r.apartado, carpeta + dos);
  EXPECT_EQ(Ahora(), esperado);
}

// Set aside, the journal's new name is on the disk before the start goes on
// over it: when that sync fails, the start stops (a start that went on would
// let the next change write its journal under the name the damaged one may
// come back to after a power cut, and replace it).
TEST_F(Diario, UnApartadoQueNoSePuedeSincronizarDetieneElInicio) {
  prueba::Escribirtexto(carpeta + tarvelo::kArchivodiario, "TVDIARIO roto");
  bool apartado = false, fallada = false;
  tarvelo::Resultadodependiente r;
  {
    prueba::Vigilanciacon disco(
        [&](Llamada& l) {
          if (!apartado || fallada || std::string_view(l.nombre) != "fsync-carpeta") return 0;
          fallada = true;
          return EIO;
        },
        [&](const Llamada& l) {
          const std::string_view n = l.nombre;
          if ((n == "renameat2" || n == "rename" || n == "link") && l.resultado == 0 && l.destino &&
              prueba::Nombredearchivo(l.destino).starts_with(tarvelo::kPrefijodiarioapartado))
            apartado = true;
        });
    r = prueba::Terminarpendiente(carpeta);
  }
  ASSERT_TRUE(fallada);
  EXPECT_EQ(r.estado, Pendiente::fallido);
  EXPECT_EQ(r.error, EIO);
}

// A damaged journal voids the timetables, and they are gone, on the disk,
// before the journal leaves its name: once it is aside no start finds it
// again to delete one left behind or to tell. A sync of that deletion that
// fails stops the start with the journal where it was, the data folder named.
TEST_F(Diario, UnDiarioDanadoSeApartaTrasBorrarLosTarvelosEnElDisco) {
  for (const bool falla : {false, true}) {
    SCOPED_TRACE(falla ? "the sync fails" : "every call works");
    prueba::Escribirtexto(carpeta + tarvelo::kArchivodiario, "TVDIARIO roto");
    prueba::Escribirtexto(carpeta + kOrdenacion, std::string(216, '\x01'));
    std::vector<std::string> orden;
    tarvelo::Resultadodependiente r;
    {
      prueba::Vigilanciacon disco(
          [&](Llamada& l) {
            const bool tarveloborrado = std::find(orden.begin(), orden.end(), "unlink") != orden.end();
            return falla && tarveloborrado && std::string_view(l.nombre) == "fsync-carpeta" ? EIO : 0;
          },
          [&](const Llamada& l) {
            const std::string_view n = l.nombre;
            if (n == "unlink" && l.resultado == 0 && l.ruta == carpeta + kOrdenacion) orden.push_back("unlink");
            if (n == "fsync-carpeta" && l.resultado == 0) orden.push_back("fsync-carpeta");
            if ((n == "renameat2" || n == "rename" || n == "link") && l.resultado == 0 && l.destino &&
                prueba::Nombredearchivo(l.destino).starts_with(tarvelo::kPrefijodiarioapartado))
              orden.push_back("apartado");
          });
      r = prueba::Terminarpendiente(carpeta);
    }
    EXPECT_FALSE(prueba::Existe(carpeta + kOrdenacion));
    if (falla) {
      EXPECT_EQ(r.estado, Pendiente::fallido);
      EXPECT_EQ(r.error, EIO);
      EXPECT_EQ(r.archivo, carpeta);
      EXPECT_EQ(orden, (std::vector<std::string>{"unlink"}));
      EXPECT_TRUE(prueba::Existe(carpeta + tarvelo::kArchivodiario));
      ASSERT_EQ(unlink((carpeta + tarvelo::kArchivodiario).c_str()), 0);
    } else {
      EXPECT_EQ(r.estado, Pendiente::danado);
      EXPECT_EQ(r.errorborrado, 0);
      EXPECT_EQ(orden, (std::vector<std::string>{"unlink", "fsync-carpeta", "apartado", "fsync-carpeta"}));
      EXPECT_FALSE(prueba::Existe(carpeta + tarvelo::kArchivodiario));
      ASSERT_EQ(unlink(r.apartado.c_str()), 0);
    }
  }
}

// A committed change ended at the start whose timetable cannot be deleted:
// the change is whole, and the timetable that no longer fits its records is
// named with the cause, for the window to tell.
TEST_F(Diario, UnTarveloQueElInicioNoPuedeBorrarSeDice) {
  const Cambioderegistros c = Bajaderuiz();
  const Foto antes = Ahora();
  ASSERT_EQ(tarvelo::Hacercambio(carpeta, c, profesores, asignaturas).error, 0);
  Foto despues = Ahora();
  Poner(antes);
  Dejardiario(c, c.escrituras.size(), true);
  tarvelo::Resultadodependiente r;
  {
    prueba::Vigilanciacon disco([&](Llamada& l) {
      return std::string_view(l.nombre) == "unlink" && l.ruta == carpeta + kOrdenacion ? EIO : 0;
    });
    r = prueba::Terminarpendiente(carpeta);
  }
  EXPECT_EQ(r.estado, Pendiente::terminado);
  EXPECT_EQ(r.errorborrado, EIO);
  EXPECT_EQ(r.borradofallido, kOrdenacion);
  despues[kOrdenacion] = antes.at(kOrdenacion);
  EXPECT_EQ(Ahora(), despues);
}

// A whole journal that fits the files in no way (a file it writes missing,
// or of a size no state of the change gives it) is never acted on nor
// deleted: set aside as a damaged one is, the records left as they are.
TEST_F(Diario, UnDiarioQueNoEncajaSeAparta) {
  const Cambioderegistros c = Bajaderuiz();
  const Foto antes = Ahora();
  struct Caso {
    const char* nombre;
    std::function<void()> romper;
  } casos[] = {
      {"sin profesores", [&] { ASSERT_EQ(unlink((carpeta + kProfesores).c_str()), 0); }},
      {"asignaturas mas cortas", [&] { ASSERT_EQ(truncate((carpeta + kAsignaturas).c_str(), 424), 0); }},
      {"profesores mas largos", [&] { ASSERT_EQ(truncate((carpeta + kProfesores).c_str(), 5 * 124), 0); }},
      {"una carpeta en lugar de las asignaturas", [&] {
         ASSERT_EQ(unlink((carpeta + kAsignaturas).c_str()), 0);
         ASSERT_EQ(mkdir((carpeta + kAsignaturas).c_str(), 0700), 0);
       }},
  };
  for (const Caso& caso : casos)
    for (bool confirmado : {false, true}) {
      Poner(antes);
      Dejardiario(c, confirmado ? c.escrituras.size() : 0, confirmado);
      Cerrar();
      caso.romper();
      const Foto roto = Ahora();
      const auto r = prueba::Terminarpendiente(carpeta);
      EXPECT_EQ(r.estado, Pendiente::danado) << caso.nombre;
      EXPECT_TRUE(r.ajeno) << caso.nombre;
      Foto esperado = roto;
      esperado.erase(kOrdenacion);
      esperado[std::string(tarvelo::kPrefijodiarioapartado) + "1"] = esperado.at(tarvelo::kArchivodiario);
      esperado.erase(tarvelo::kArchivodiario);
      EXPECT_EQ(Ahora(), esperado) << caso.nombre;
      rmdir((carpeta + kAsignaturas).c_str());
      unlink((carpeta + tarvelo::kPrefijodiarioapartado + "1").c_str());
    }
}

// The timetable a change voids is deleted only when it is still the one the
// change found; one the change could not read is taken as found, and goes:
// never a timetable nobody could check against the records.
TEST_F(Diario, ElTarveloQueNoSePudoLeerSeDescarta) {
  prueba::Accesofallido ilegible(kOrdenacion, prueba::Accesofallido::abrir, EIO);
  ilegible.Instalar();
  const auto r = tarvelo::Hacercambio(carpeta, Bajaderuiz(), profesores, asignaturas);
  ilegible.Quitar();
  EXPECT_EQ(r.error, 0);
  EXPECT_EQ(r.errorborrado, 0);
  EXPECT_FALSE(Hay(kOrdenacion));
}

// Its removal is on the disk before the journal goes: a folder that cannot
// be synced keeps the journal, committed, and the next start completes the
// change again (a timetable generated meanwhile, not the one it voided,
// stays).
TEST_F(Diario, SinSincronizarLaCarpetaElDiarioQueda) {
  int vez = 0;
  prueba::Vigilanciacon sinsincronizar([&](Llamada& l) {
    // The index's own replace syncs the folder first; the next sync is the
    // one after the timetable and the index.
    return std::string_view(l.nombre) == "fsync-carpeta" && ++vez == 3 ? EIO : 0;
  });
  const auto r = tarvelo::Hacercambio(carpeta, Bajaderuiz(), profesores, asignaturas);
  sinsincronizar.Quitar();
  EXPECT_EQ(r.error, 0);
  EXPECT_EQ(r.errordiario, EIO);
  EXPECT_FALSE(Hay(kOrdenacion));
  ASSERT_TRUE(Hay(tarvelo::kArchivodiario));
  const std::vector<unsigned char> diario = prueba::Leerbytes(carpeta + tarvelo::kArchivodiario);
  ASSERT_TRUE(tarvelo::Decodificardiario({reinterpret_cast<const char*>(diario.data()), diario.size()})->confirmado);
  prueba::Escribirtexto(carpeta + kOrdenacion, std::string(216, '\x07'));
  Foto despues = Ahora();
  despues.erase(tarvelo::kArchivodiario);
  EXPECT_EQ(prueba::Terminarpendiente(carpeta).estado, Pendiente::terminado);
  EXPECT_EQ(Ahora(), despues);
}

// Fails the n-th unlink from now.
int unlinkafallar = 0;
int Fallarunlink(Llamada& l) { return std::string_view(l.nombre) == "unlink" && --unlinkafallar == 0 ? EIO : 0; }

// The journal of a change that ended whole but could not be removed is told,
// and a start that finds it later redoes nothing over work made since: a
// timetable generated afterwards is not the one the change voided. One of a
// change that failed and was undone whole writes nothing either.
TEST_F(Diario, UnDiarioQueNoSePudoBorrarNoRehaceNada) {
  const Foto antes = Ahora();
  unlinkafallar = 2;  // the timetable's, then the journal's
  auto r = [&] {
    prueba::Vigilanciacon fallar(Fallarunlink);
    return tarvelo::Hacercambio(carpeta, Bajaderuiz(), profesores, asignaturas);
  }();
  EXPECT_EQ(r.error, 0);
  EXPECT_EQ(r.errordiario, EIO);
  ASSERT_TRUE(Hay(tarvelo::kArchivodiario));
  EXPECT_FALSE(Hay(kOrdenacion));
  prueba::Escribirtexto(carpeta + kOrdenacion, std::string(216, '\x07'));
  Foto despues = Ahora();
  despues.erase(tarvelo::kArchivodiario);
  auto p = prueba::Terminarpendiente(carpeta);
  EXPECT_EQ(p.estado, Pendiente::terminado);
  EXPECT_EQ(Ahora(), despues);

  Poner(antes);
  unlinkafallar = 1;  // the journal's, after the undoing
  r = [&] {
    prueba::Vigilanciacon fallar(Fallarunlink);
    prueba::Escriturafallida disco;
    disco.Instalar();
    disco.fallarescritura = 2;
    return tarvelo::Hacercambio(carpeta, Bajaderuiz(), profesores, asignaturas);
  }();
  EXPECT_NE(r.error, 0);
  EXPECT_FALSE(r.amedias);
  EXPECT_EQ(r.errordiario, EIO);
  ASSERT_TRUE(Hay(tarvelo::kArchivodiario));
  p = prueba::Terminarpendiente(carpeta);
  EXPECT_EQ(p.estado, Pendiente::sinhacer);
  EXPECT_EQ(Ahora(), antes);
}

// Several writes into one file, the same bytes twice among them: made, and
// ended by a start from every point, in order.
TEST_F(Diario, VariasEscriturasEnUnArchivoSeHacenEnOrden) {
  const Asignatura a = Hacerasignatura(u"Dibujo", 3, 2, 1, u"A"), b = Hacerasignatura(u"Canto", 3, 3, 1, u"A");
  const std::int64_t fin = 5 * 424;
  const auto* ba = reinterpret_cast<const unsigned char*>(&a);
  const auto* bb = reinterpret_cast<const unsigned char*>(&b);
  Cambioderegistros c;
  c.turno = 2;
  c.escrituras.resize(3);
  ASSERT_EQ(tarvelo::Prepararescritura(Asignaturas(), fin, &a, sizeof a, c.escrituras[0]), 0);
  c.escrituras[1] = {kAsignaturas, false, fin + 424, fin + 424, {}, {bb, bb + sizeof b}};
  // Dibujo's place again, with Canto over it.
  c.escrituras[2] = {kAsignaturas, false, fin, fin + 848, {ba, ba + sizeof a}, {bb, bb + sizeof b}};
  const Foto antes = Ahora();
  ASSERT_EQ(tarvelo::Hacercambio(carpeta, c, profesores, asignaturas).error, 0);
  const Foto despues = Ahora();
  EXPECT_EQ(despues.at(kAsignaturas).size(), std::size_t(fin + 848));
  for (std::size_t k = 0; k <= 3; ++k)
    for (bool confirmado : {false, true}) {
      if (confirmado && k < 3) continue;
      Poner(antes);
      Dejardiario(c, k, confirmado);
      EXPECT_EQ(prueba::Terminarpendiente(carpeta).estado, confirmado ? Pendiente::terminado : Pendiente::sinhacer);
      EXPECT_EQ(Ahora(), confirmado ? despues : antes) << k;
    }
  // A write whose bytes before are not the file's would be undone to bytes
  // the file never held: refused before anything.
  Poner(antes);
  Cambioderegistros mal = c;
  mal.escrituras[2].antes[0] ^= 1;
  EXPECT_EQ(tarvelo::Hacercambio(carpeta, mal, profesores, asignaturas).error, EINVAL);
  EXPECT_EQ(Ahora(), antes);
}

// A change with no write (a tree node deleted that names no record) is
// made whole too: the timetable it voids and the tree it writes are
// committed, and completed by a start after a kill at any step.
TEST_F(Diario, UnCambioSinEscriturasSeCompleta) {
  Cambioderegistros c;
  c.turno = 2;
  c.descartarordenacion = true;
  c.indice = "el indice sin un nodo";
  const Foto antes = Ahora();
  const auto hacer = [&] { EXPECT_EQ(tarvelo::Hacercambio(carpeta, c, profesores, asignaturas).error, 0); };
  hacer();
  const Foto despues = Ahora();
  EXPECT_FALSE(despues.count(kOrdenacion));
  const std::vector<std::string> llamadas = prueba::Llamadasde(hacer);
  Poner(antes);
  const auto [enantes, endespues] = Cortaryempezar(hacer, llamadas, antes, despues);
  EXPECT_GT(enantes, 0);
  EXPECT_GT(endespues, 0);
}

// A change whose third write fails is undone at once; a run killed at any
// call of that undoing (the journal still in place) leaves, once the next
// start has ended it, the files before the change.
TEST_F(Diario, UnDeshacerCortadoDejaElAntes) {
  const Cambioderegistros c = Bajaderuiz();
  const Foto antes = Ahora();
  ASSERT_EQ(tarvelo::Hacercambio(carpeta, c, profesores, asignaturas).error, 0);
  const Foto despues = Ahora();
  Poner(antes);
  const auto hacer = [&] {
    prueba::Escriturafallida disco;
    disco.Instalar();
    disco.fallarescritura = 3;
    EXPECT_NE(tarvelo::Hacercambio(carpeta, c, profesores, asignaturas).error, 0);
  };
  const std::vector<std::string> llamadas = prueba::Llamadasde(hacer);
  EXPECT_EQ(Ahora(), antes);
  const auto [enantes, endespues] = Cortaryempezar(hacer, llamadas, antes, despues);
  EXPECT_EQ(enantes, int(llamadas.size()));
  EXPECT_EQ(endespues, 0);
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
      ASSERT_EQ(tarvelo::Prepararescritura(Profesores(), 3 * 124, &nuevo, sizeof nuevo, cambio.escrituras[0]), 0);
      cambio.descartarordenacion = true;
      cambio.indice = "con Vega";
      break;
    }
    case 4:
      // A shift whose teachers have no subjects: the cut of its empty
      // subject file writes nothing and is left out.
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
      ASSERT_EQ(tarvelo::Prepararescritura(Asignaturas(), 2 * 424, &musica, sizeof musica, cambio.escrituras[0]),
                0);
      break;
    }
  }
  const Foto antes = Ahora();
  const auto hacer = [&] { tarvelo::Hacercambio(carpeta, cambio, profesores, asignaturas); };
  const std::vector<std::string> llamadas = prueba::Llamadasde(hacer);
  const Foto despues = Ahora();
  ASSERT_NE(antes, despues);
  // The journal (made, written, flushed, renamed), the writes and a flush of
  // each file, the commit (written, flushed), the timetable and the tree,
  // the journal's removal.
  ASSERT_GE(llamadas.size(), 8u + cambio.escrituras.size());
  const auto [enantes, endespues] = Cortaryempezar(hacer, llamadas, antes, despues);
  // Killed before the commit record is written (the last pwrite, into the
  // journal): before, whatever the records held; from the commit on, after.
  const auto confirmacion = std::find(llamadas.rbegin(), llamadas.rend(), "pwrite");
  ASSERT_NE(confirmacion, llamadas.rend());
  const int antesdeconfirmar = int(llamadas.rend() - confirmacion);
  EXPECT_EQ(enantes, antesdeconfirmar);
  EXPECT_EQ(endespues, int(llamadas.size()) - antesdeconfirmar);
}

std::string Nombredecambio(const ::testing::TestParamInfo<int>& i) {
  static const char* const nombres[] = {"Bajadeprofesor", "Turnoentero", "Altaalfinal", "Cambioensulugar",
                                        "Turnosinasignaturas"};
  return nombres[i.param];
}

INSTANTIATE_TEST_SUITE_P(Cambios, Cortes, ::testing::Values(0, 1, 2, 3, 4), Nombredecambio);

}  // namespace
