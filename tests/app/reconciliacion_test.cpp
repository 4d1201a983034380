// The tree the window shows against the record files, wherever the index
// file is loaded: a run killed between a record's write and the index's, a
// disk that refused the index, a missing index, records in several shifts,
// a set file whose index disagrees or names the records in texts of its own,
// and the replace's leftovers. After every start the tree is the records'
// own (tests/app/invariantes.h), and the notice that the tree was rebuilt
// appears exactly when it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>

#include <boost/filesystem.hpp>

#include "app/TFEdit.h"
#include "app/arbolindice.h"
#include "app/principal.h"
#include "platform/arbol.h"
#include "platform/botones.h"
#include "platform/edicion.h"
#include "sets/guardar.h"
#include "store/archivosdeturno.h"
#include "store/indice.h"
#include "store/limites.h"
#include "store/motivos.h"
#include "store/protegidos.h"
#include "store/reconstruccion.h"
#include "store/tablasderegistros.h"
#include "store/texto.h"
#include "tests/app/escuela.h"

namespace {

using plataforma::Botones;
using prueba::Avisodeunilegible;
using plataforma::Icono;
using plataforma::Respuesta;

constexpr std::u16string_view kFinal =
    u"\n\nSe reconstruirá a partir de los archivos de profesores y asignaturas.";
const std::u16string kNocoincide =
    u"El índice de profesores y asignaturas (\"indice.dat\") no coincide con los archivos de "
    u"profesores y asignaturas: muestra datos que no están guardados o no muestra datos "
    u"guardados." + std::u16string(kFinal);
const std::u16string kFalta =
    u"No se encontró el índice de profesores y asignaturas (\"indice.dat\"), pero hay profesores "
    u"o asignaturas guardados." + std::u16string(kFinal);

class Reconciliacion : public prueba::Escuela {
 protected:
  // The window gone without closing, as a killed run leaves it, and the
  // program started again over the same data folder.
  void Reiniciar(std::vector<std::u16string> argumentos = {}) {
    f.reset();
    dialogos.llamadas.clear();
    argumentos.insert(argumentos.begin(), u"tarvelo");
    f = Crearventanaprincipal(argumentos);
    f->Establecerprincipal(false);
  }
  void Profesor(const char* apellido, const char* nombre) { Entrarprofesor(apellido, nombre); }
  void Borrar(const char* nodo) {
    Elegir(nodo);
    dialogos.Responder(Respuesta::si);
    f->Borrarelemento();
  }
  bool Hay(const char* texto) {
    for (plataforma::Nodo* n : f->TreeView1->Nodos())
      if (n->Text() == QString::fromUtf8(texto)) return true;
    return false;
  }
  // The notice of a rebuilt tree, once, with this text; or none at all.
  void Aviso(std::optional<std::u16string> texto) {
    if (!texto) {
      EXPECT_TRUE(dialogos.llamadas.empty());
      return;
    }
    ASSERT_EQ(dialogos.llamadas.size(), 1u);
    prueba::Escuadro(dialogos.llamadas[0], f.get(), *texto, u"Tarvelo", Botones::aceptar, Icono::aviso);
  }
  // The tree as the records give it, the index file holding it, and the set
  // counted as changed.
  void Reconstruido() {
    EXPECT_EQ(Rotas(), std::vector<std::string>{});
    plataforma::Arbol esperado;
    tarvelo::Ponerlineasenarbol(esperado, tarvelo::Indicedesderegistros(datos));
    EXPECT_EQ(tarvelo::Lineasdelarbol(*f->TreeView1), tarvelo::Lineasdelarbol(esperado));
    EXPECT_FALSE(prueba::Campos(*f).guardado);
  }
  // The index file made a folder: the replace's rename over it fails, and
  // nothing else about the data folder changes.
  void Indicebloqueado() {
    indiceviejo = prueba::Leerbytes(Ruta("indice.dat"));
    ASSERT_EQ(std::remove(Ruta("indice.dat").c_str()), 0);
    ASSERT_EQ(mkdir(Ruta("indice.dat").c_str(), 0700), 0);
  }
  // The old index back, as a replace that failed leaves it.
  void Indiceviejo() {
    struct stat st;
    if (stat(Ruta("indice.dat").c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      ASSERT_EQ(rmdir(Ruta("indice.dat").c_str()), 0);
    }
    prueba::Escribirbytes(Ruta("indice.dat"), indiceviejo);
  }
  // The tree's lines without the nodes of these texts, and an index file of them.
  std::vector<tarvelo::Lineadeindice> Sin(std::initializer_list<std::u16string_view> textos) {
    std::vector<tarvelo::Lineadeindice> lineas = tarvelo::Lineasdelarbol(*f->TreeView1);
    std::erase_if(lineas, [&](const tarvelo::Lineadeindice& l) {
      return std::find(textos.begin(), textos.end(), l.texto) != textos.end();
    });
    return lineas;
  }
  void Escribirindice(const std::vector<tarvelo::Lineadeindice>& lineas,
                      tarvelo::Codificacion c = tarvelo::Codificacion::utf8) {
    prueba::Escribirtexto(Ruta("indice.dat"), tarvelo::Textodeindice(lineas, c));
  }
  // Only free slots in every record file, no timetable and no index.
  void Sinnadaguardado() {
    for (int turno = 1; turno <= 2; ++turno) {
      const tarvelo::Archivosdeturno& a = tarvelo::Archivosdelturno(turno);
      prueba::Escribirregistros(Ruta(a.profesores), std::vector(2, tarvelo::Profesor()));
      prueba::Escribirregistros(Ruta(a.asignaturas), std::vector(3, tarvelo::Asignatura()));
      std::remove(Ruta(a.ordenacion).c_str());
    }
    ASSERT_EQ(std::remove(Ruta("indice.dat").c_str()), 0);
  }
  std::vector<unsigned char> indiceviejo;
};

// Killed after the record was confirmed and before the index was saved.
TEST_F(Reconciliacion, UnAltaSinSuIndiceApareceAlIniciar) {
  indiceviejo = prueba::Leerbytes(Ruta("indice.dat"));
  Profesor("Zapata", "Rita");
  ASSERT_TRUE(Hay("Zapata, Rita"));
  Indiceviejo();
  Reiniciar();
  Aviso(kNocoincide);
  EXPECT_TRUE(Hay("Zapata, Rita"));
  Reconstruido();
  // The file now holds the rebuilt tree: the next start says nothing.
  Reiniciar();
  Aviso(std::nullopt);
  EXPECT_EQ(Rotas(), std::vector<std::string>{});
}

// The disk refused the index after the record was stored: told at once in
// one message, the window showing the record; the next start rebuilds.
TEST_F(Reconciliacion, UnIndiceQueNoSeGuardaTrasUnAltaSeDiceYSeReconstruyeAlIniciar) {
  Indicebloqueado();
  Profesor("Zapata", "Rita");
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  prueba::Escuadro(dialogos.llamadas[0], f.get(), Indicenoguardado(), u"Tarvelo", Botones::aceptar, Icono::aviso);
  EXPECT_TRUE(Hay("Zapata, Rita"));
  EXPECT_EQ(Profesores().back().numero, 4);
  EXPECT_FALSE(prueba::Campos(*f).guardado);
  Indiceviejo();
  Reiniciar();
  Aviso(kNocoincide);
  EXPECT_TRUE(Hay("Zapata, Rita"));
  Reconstruido();
}

TEST_F(Reconciliacion, UnIndiceQueNoSeGuardaTrasUnaBajaSeDice) {
  Indicebloqueado();
  Borrar("Historia 2º \"B\"");
  ASSERT_EQ(dialogos.llamadas.size(), 2u);  // the question, and
  prueba::Escuadro(dialogos.llamadas[1], f.get(), Indicenoguardado(), u"Tarvelo", Botones::aceptar, Icono::aviso);
  EXPECT_FALSE(Hay("Historia 2º \"B\""));
  EXPECT_EQ(Asignaturas()[2].numero, 0);
  Indiceviejo();
  Reiniciar();
  Aviso(kNocoincide);
  EXPECT_FALSE(Hay("Historia 2º \"B\""));
  Reconstruido();
}

// A teacher refused as already there stores nothing: the index is only
// written again, and a disk that refuses that adds nothing to tell.
TEST_F(Reconciliacion, UnIndiceQueNoSeGuardaSinCambiosNoSeDice) {
  Indicebloqueado();
  const auto antes = prueba::Instantanea(datos);
  Profesor("Pérez", "Ana");
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.titulo, u"Profesor ya ingresado");
  EXPECT_EQ(prueba::Instantanea(datos), antes);
}

// Killed after the blanks were confirmed: the old index names what is gone.
TEST_F(Reconciliacion, UnaBajaConElIndiceViejoDesapareceAlIniciar) {
  for (const char* nodo : {"Historia 2º \"B\"", "Gómez, Luis"}) {
    SCOPED_TRACE(nodo);
    indiceviejo = prueba::Leerbytes(Ruta("indice.dat"));
    Borrar(nodo);
    ASSERT_FALSE(Hay(nodo));
    Indiceviejo();
    Reiniciar();
    Aviso(kNocoincide);
    EXPECT_FALSE(Hay(nodo));
    Reconstruido();
  }
  EXPECT_FALSE(Hay("Física 1º \"A\""));  // Gómez's subject went with him
}

TEST_F(Reconciliacion, SinIndiceJuntoARegistrosSeReconstruye) {
  ASSERT_EQ(std::remove(Ruta("indice.dat").c_str()), 0);
  Reiniciar();
  Aviso(kFalta);
  Reconstruido();
  EXPECT_TRUE(Hay("Matemática 3º \"A\""));
  EXPECT_TRUE(Hay("Arte 4º \"C\""));
}

// Subjects whose teachers are gone are stored records all the same: the
// missing index is told, and the tree they rebuild to shows none of them.
TEST_F(Reconciliacion, SinIndiceJuntoASoloAsignaturasSeDice) {
  for (int turno = 1; turno <= 2; ++turno) {
    const tarvelo::Archivosdeturno& a = tarvelo::Archivosdelturno(turno);
    prueba::Escribirregistros(Ruta(a.profesores), std::vector(2, tarvelo::Profesor()));
  }
  ASSERT_EQ(std::remove(Ruta("indice.dat").c_str()), 0);
  Reiniciar();
  Aviso(kFalta);
  EXPECT_EQ(tarvelo::Lineasdelarbol(*f->TreeView1), tarvelo::Nodosdeturnos());
  EXPECT_EQ(tarvelo::Leerarchivodeindice(Ruta("indice.dat")).lineas, tarvelo::Nodosdeturnos());
  EXPECT_FALSE(prueba::Campos(*f).guardado);
}

// Files that hold only free slots store nothing: the three shift nodes are
// written, as for an empty folder, without a word.
TEST_F(Reconciliacion, SinIndiceNiRegistrosVivosSoloLosTresTurnos) {
  Sinnadaguardado();
  Reiniciar();
  Aviso(std::nullopt);
  EXPECT_EQ(tarvelo::Lineasdelarbol(*f->TreeView1), tarvelo::Nodosdeturnos());
  const auto b = prueba::Leerbytes(Ruta("indice.dat"));
  EXPECT_EQ(std::string(b.begin(), b.end()),
            "\xEF\xBB\xBF" "1 - Turno ma\xC3\xB1" "ana\r\n2 - Turno tarde\r\n3 - Turno noche\r\n");
  EXPECT_EQ(Rotas(), std::vector<std::string>{});
}

// With no index and nothing stored, a record file that cannot be read is
// still named: the three shift nodes are written, and the notice says which
// file could not be read.
TEST_F(Reconciliacion, SinIndiceNiRegistrosVivosUnArchivoIlegibleSeNombra) {
  Sinnadaguardado();
  const std::string mat2 = Ruta(tarvelo::Archivosdelturno(2).asignaturas);
  ASSERT_EQ(std::remove(mat2.c_str()), 0);
  ASSERT_EQ(mkfifo(mat2.c_str(), 0600), 0);
  Reiniciar();
  Aviso(Avisodeunilegible(mat2, u"Es una tubería con nombre, no un archivo de datos."));
  EXPECT_EQ(tarvelo::Lineasdelarbol(*f->TreeView1), tarvelo::Nodosdeturnos());
  EXPECT_EQ(tarvelo::Leerarchivodeindice(Ruta("indice.dat")).lineas, tarvelo::Nodosdeturnos());
}

// A record file cut in the middle of a record (copied short, a disk that
// gave up) is named, with its length, in the notice of the tree rebuilt
// without the record it lost; its whole records are kept, and its bytes
// stay as they are. The next start finds the rebuilt tree, which matches,
// and says nothing.
TEST_F(Reconciliacion, UnArchivoCortadoSeNombraConSuLongitudAlReconstruir) {
  const std::string acnoche = Ruta(tarvelo::Archivosdelturno(3).profesores);
  prueba::Escribirregistros(acnoche, std::vector{prueba::Hacerprofesor(u"Gil", u"Ana", 1),
                                                 prueba::Hacerprofesor(u"Sol", u"Luz", 2)});
  Reiniciar();
  ASSERT_TRUE(Hay("Sol, Luz"));
  std::vector<unsigned char> bytes = prueba::Leerbytes(acnoche);
  bytes.resize(124 + 50);
  prueba::Escribirbytes(acnoche, bytes);
  Reiniciar();
  Aviso(u"La longitud de este archivo de datos no es un número entero de registros:\n\n" +
        tarvelo::Utf8aUtf16(acnoche) +
        u"\nOcupa 174 bytes: 1 registro de 124 bytes y 50 bytes más.\n\nSe usan sus registros enteros; "
        u"los bytes que sobran no forman un registro y no se leen.\n\n" + kNocoincide);
  EXPECT_TRUE(Hay("Gil, Ana"));
  EXPECT_FALSE(Hay("Sol, Luz"));
  plataforma::Arbol esperado;
  tarvelo::Ponerlineasenarbol(esperado, tarvelo::Indicedesderegistros(datos));
  EXPECT_EQ(tarvelo::Lineasdelarbol(*f->TreeView1), tarvelo::Lineasdelarbol(esperado));
  EXPECT_FALSE(prueba::Campos(*f).guardado);
  EXPECT_EQ(prueba::Leerbytes(acnoche), bytes);
  Reiniciar();
  Aviso(std::nullopt);
  EXPECT_TRUE(Hay("Gil, Ana"));
}

// An index without shift 2's teacher, records in all three shifts.
TEST_F(Reconciliacion, LosRegistrosDeCadaTurnoVuelvenAlArbol) {
  prueba::Escribirregistros(Ruta(tarvelo::Archivosdelturno(3).profesores),
                            std::vector{prueba::Hacerprofesor(u"Gil", u"Ana", 1)});
  Escribirindice(Sin({u"Ruiz, Eva", u"Arte 4º \"C\""}));
  Reiniciar();
  Aviso(kNocoincide);
  Reconstruido();
  EXPECT_TRUE(Hay("Arte 4º \"C\""));
  EXPECT_TRUE(Hay("Gil, Ana"));
}

// A tree whose nodes are exactly the records', in an order of its own, is
// the one shown and kept, without a word.
TEST_F(Reconciliacion, UnArbolQueCoincideQuedaComoEsta) {
  std::vector<tarvelo::Lineadeindice> lineas = tarvelo::Lineasdelarbol(*f->TreeView1);
  // Pérez before Gómez, and Núñez's subjects backwards.
  ASSERT_EQ(lineas[1].texto, u"Gómez, Luis");
  ASSERT_EQ(lineas[7].texto, u"Pérez, Ana");
  ASSERT_EQ(lineas[9].nivel, 0);
  std::reverse(lineas.begin() + 4, lineas.begin() + 7);
  std::rotate(lineas.begin() + 1, lineas.begin() + 7, lineas.begin() + 9);
  Escribirindice(lineas, tarvelo::Codificacion::utf16le);
  const auto indice = prueba::Leerbytes(Ruta("indice.dat"));
  Reiniciar();
  Aviso(std::nullopt);
  plataforma::Arbol esperado;
  tarvelo::Ponerlineasenarbol(esperado, lineas);
  EXPECT_EQ(tarvelo::Lineasdelarbol(*f->TreeView1), tarvelo::Lineasdelarbol(esperado));
  EXPECT_EQ(prueba::Leerbytes(Ruta("indice.dat")), indice);
  EXPECT_EQ(prueba::Campos(*f).codificaciondeindice, tarvelo::Codificacion::utf16le);
}

// A node that names its record in a text the records do not give (a teacher
// in other capitals, a year with a leading zero) is told and rebuilt. Then
// the teacher of those capitals, whom the store keeps apart (it folds only a
// to z), gets a node of his own when he is entered, and hers stays hers.
TEST_F(Reconciliacion, UnNodoConOtroTextoQueElDeSuRegistroSeReconstruye) {
  const struct {
    tarvelo::Lineadeindice suya;
    const char* otra;
  } casos[] = {{{1, u"Pérez, Ana"}, "PÉREZ, ANA"}, {{2, u"Matemática 3º \"A\""}, "Matemática 03º \"A\""}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.otra);
    std::vector<tarvelo::Lineadeindice> lineas = tarvelo::Lineasdelarbol(*f->TreeView1);
    const auto l = std::find(lineas.begin(), lineas.end(), c.suya);
    ASSERT_NE(l, lineas.end());
    l->texto = tarvelo::Utf8aUtf16(c.otra);
    Escribirindice(lineas);
    Reiniciar();
    Aviso(kNocoincide);
    Reconstruido();
    EXPECT_FALSE(Hay(c.otra));
  }
  dialogos.llamadas.clear();
  Profesor("PÉREZ", "ANA");
  f->TreeView1->Vaciarcambio();
  EXPECT_TRUE(dialogos.llamadas.empty());
  EXPECT_TRUE(Hay("PÉREZ, ANA"));
  Elegir("Pérez, Ana");
  EXPECT_EQ(prueba::Campos(*f).profesoractual, 2);
  EXPECT_EQ(Rotas(), std::vector<std::string>{});
  Reiniciar();
  Aviso(std::nullopt);
}

// A set file whose index leaves out a teacher and shows one who is not
// stored: opened from the menu and from the command line, rebuilt and told.
TEST_F(Reconciliacion, UnConjuntoCuyoIndiceNoCoincideSeAbreReconstruido) {
  std::vector<tarvelo::Lineadeindice> lineas = Sin({u"Pérez, Ana", u"Lengua 3º \"A\""});
  lineas.insert(lineas.begin() + 1, {1, u"Abad, Rosa"});
  Escribirindice(lineas);
  const std::string conjunto = entorno.Raiz() + "/Escuela.tvl";
  ASSERT_TRUE(tarvelo::Guardarconjuntocomo(datos, tarvelo::Utf8aUtf16(conjunto)).guardado);

  dialogos.Elegirarchivo(conjunto);
  f->Abrir1Click(nullptr);
  ASSERT_EQ(dialogos.llamadas.size(), 2u);  // the file dialog, then
  EXPECT_EQ(dialogos.llamadas[0].tipo, plataforma::Llamada::abrirarchivo);
  prueba::Escuadro(dialogos.llamadas[1], f.get(), kNocoincide, u"Tarvelo", Botones::aceptar, Icono::aviso);
  EXPECT_EQ(prueba::Campos(*f).archivoconjunto, conjunto);
  EXPECT_TRUE(Hay("Pérez, Ana"));
  EXPECT_FALSE(Hay("Abad, Rosa"));
  Reconstruido();

  // From the command line, with nothing left in the data folder.
  for (const std::string& n : prueba::Archivosde(datos))
    if (n.ends_with(".dat")) std::remove(Ruta(n.c_str()).c_str());
  Reiniciar({tarvelo::Utf8aUtf16(conjunto)});
  Aviso(kNocoincide);
  EXPECT_EQ(prueba::Campos(*f).archivoconjunto, conjunto);
  EXPECT_TRUE(Hay("Pérez, Ana"));
  Reconstruido();
}

// What a replace killed half-way left is gone at the next start; the
// index and the records are as they were.
TEST_F(Reconciliacion, LosTemporalesQueDejoUnReemplazoSeBorranAlIniciar) {
  prueba::Escribirtexto(Ruta(".indice.dat.k1LL3d"), "\xEF\xBB\xBF" "1 - Turno");
  prueba::Escribirtexto(Ruta(".tarvelo1.dat.Ab12Cd"), std::string(100, '\xFF'));
  prueba::Escribirtexto(Ruta(".temp.tvl.zz99ZZ"), "3 ");
  const auto antes = prueba::Instantanea(datos);
  Reiniciar();
  Aviso(std::nullopt);
  auto esperado = antes;
  for (const char* n : {".indice.dat.k1LL3d", ".tarvelo1.dat.Ab12Cd", ".temp.tvl.zz99ZZ"}) esperado.erase(n);
  EXPECT_EQ(prueba::Instantanea(datos), esperado);
  EXPECT_EQ(Rotas(), std::vector<std::string>{});
}

// A record file of another shift that is there but cannot be read is named
// at the start, once, with its reason; its shift keeps the lines the index
// gives it, and nothing is rebuilt or rewritten. Choosing that shift names
// the file again, with the same reason, and the window stays on its shift.
TEST_F(Reconciliacion, UnArchivoIlegibleDeOtroTurnoSeNombraYSuTurnoQuedaComoElIndice) {
  const std::string mat2 = Ruta(tarvelo::Archivosdelturno(2).asignaturas);
  const std::string actarde = Ruta(tarvelo::Archivosdelturno(2).profesores);
  const std::uint64_t grande = std::uint64_t(tarvelo::kMaximoderegistros + 1) * sizeof(tarvelo::Asignatura);
  const struct {
    const char* que;
    const std::string& ruta;
    std::function<void()> poner;
    std::u16string motivo;
    std::u16string_view lado;
  } casos[] = {
      {"una tubería", mat2, [&] { ASSERT_EQ(mkfifo(mat2.c_str(), 0600), 0); },
       u"Es una tubería con nombre, no un archivo de datos.", tarvelo::kAperturaasignaturas},
      {"un vínculo a /dev/zero", mat2, [&] { ASSERT_EQ(symlink("/dev/zero", mat2.c_str()), 0); },
       u"Es un dispositivo, no un archivo de datos.", tarvelo::kAperturaasignaturas},
      {"una carpeta", actarde, [&] { ASSERT_EQ(mkdir(actarde.c_str(), 0700), 0); },
       u"Es una carpeta, no un archivo de datos.", tarvelo::kAperturaprofesores},
      {"mayor que lo que un turno puede tener", mat2,
       [&] {
         prueba::Escribirbytes(mat2, {});
         ASSERT_EQ(truncate(mat2.c_str(), off_t(grande)), 0);
       },
       u"Ocupa 58.957.624 bytes, más de los 58.957.623 que puede ocupar: ningún turno tiene tantos datos.",
       tarvelo::kAperturaasignaturas},
  };
  const std::vector<std::string> arbol = Arbol();
  const auto indice = prueba::Leerbytes(Ruta("indice.dat"));
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    const auto bytes = prueba::Leerbytes(c.ruta);
    ASSERT_EQ(std::remove(c.ruta.c_str()), 0);
    ASSERT_NO_FATAL_FAILURE(c.poner());
    Reiniciar();
    Aviso(Avisodeunilegible(c.ruta, c.motivo));
    EXPECT_EQ(Arbol(), arbol);
    EXPECT_TRUE(Hay("Arte 4º \"C\""));
    EXPECT_EQ(prueba::Leerbytes(Ruta("indice.dat")), indice);

    dialogos.llamadas.clear();
    QTest::mouseClick(f->RadioButton2, Qt::LeftButton);
    ASSERT_EQ(dialogos.llamadas.size(), 1u);
    prueba::Escuadro(dialogos.llamadas[0], f.get(),
                     c.motivo + u"\n" + tarvelo::Mensajedeapertura(0, c.lado, c.ruta), u"Tarvelo",
                     Botones::aceptar, Icono::error);
    EXPECT_EQ(prueba::Campos(*f).turno, 1);
    EXPECT_TRUE(f->RadioButton1->isChecked());

    boost::filesystem::remove_all(c.ruta);
    prueba::Escribirbytes(c.ruta, bytes);
  }
}

// Beside a shift that cannot be read, the others are checked as always: a
// tree that misses one of their records is rebuilt, in the same notice,
// and the unreadable shift keeps the lines the index gave it.
TEST_F(Reconciliacion, UnTurnoIlegibleSeConservaAlReconstruirLosDemas) {
  const std::string mat2 = Ruta(tarvelo::Archivosdelturno(2).asignaturas);
  std::vector<tarvelo::Lineadeindice> lineas = Sin({u"Gómez, Luis", u"Física 1º \"A\""});
  // What the index shows of shift 2 is not judged: a subject the records do not hold stays.
  lineas.insert(std::find(lineas.begin(), lineas.end(), tarvelo::Lineadeindice{2, u"Arte 4º \"C\""}),
                {2, u"Coro 2º \"B\""});
  Escribirindice(lineas);
  ASSERT_EQ(std::remove(mat2.c_str()), 0);
  ASSERT_EQ(mkfifo(mat2.c_str(), 0600), 0);
  Reiniciar();
  Aviso(Avisodeunilegible(mat2, u"Es una tubería con nombre, no un archivo de datos.") + u"\n\n" + kNocoincide);
  EXPECT_TRUE(Hay("Gómez, Luis"));
  EXPECT_TRUE(Hay("Física 1º \"A\""));
  EXPECT_TRUE(Hay("Coro 2º \"B\""));
  EXPECT_TRUE(Hay("Arte 4º \"C\""));
  EXPECT_FALSE(prueba::Campos(*f).guardado);
  EXPECT_EQ(tarvelo::Leerarchivodeindice(Ruta("indice.dat")).lineas, tarvelo::Lineasdelarbol(*f->TreeView1));
  // The next start finds a tree it keeps: only the file is told.
  Reiniciar();
  Aviso(Avisodeunilegible(mat2, u"Es una tubería con nombre, no un archivo de datos."));
}

}  // namespace
