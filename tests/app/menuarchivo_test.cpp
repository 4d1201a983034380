// The "Archivo" menu of the real main window: "Guardar" and "Guardar como..."
// in every state the window can be in, a set that goes round (saved, a new
// set, opened again), "Nuevo", and opens that are refused or cancelled
// leaving the window exactly as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QTabWidget>
#include <boost/filesystem.hpp>
#include <cstdio>
#include <map>

#include "app/TFEdit.h"
#include "app/arbolindice.h"
#include "platform/arbol.h"
#include "platform/botones.h"
#include "platform/dialogosguionados.h"
#include "platform/edicion.h"
#include "sets/mensajes.h"
#include "store/archivosdeturno.h"
#include "store/errores.h"
#include "store/indice.h"
#include "store/protegidos.h"
#include "store/texto.h"
#include "store/version.h"
#include "tests/app/datos.h"
#include "tests/support/conjuntos.h"
#include "tests/support/llamadas.h"

namespace {

using plataforma::Llamada;
using plataforma::Respuesta;
using prueba::kProfesores1;
using tarvelo::Lineadeindice;
using Bytes = std::vector<unsigned char>;

// Copies bytes one for one, with no conversion, so a header can carry a single byte such as F1
// that is not valid UTF-8 on its own.
Bytes Texto(const std::string& texto) { return Bytes(texto.begin(), texto.end()); }

// What the user sees of the window and what it holds.
struct Estado {
  std::u16string titulo;
  // The path in UTF-8; empty while the window has no set file.
  std::string archivoconjunto;
  bool guardado;
  std::int32_t turno;
  std::vector<Lineadeindice> arbol;
  Bytes profesores, asignaturas;  // the tables
  bool archivosabiertos;          // both record files
  std::map<std::string, Bytes> datos;  // the data folder's ".dat" files
  // Compares all fields, so a field added here joins each before and after check, provided Ahora()
  // fills it at the same place.
  bool operator==(const Estado&) const = default;
};
// GoogleTest finds this by its name and argument type and prints a failed comparison with it.
// Tree, tables and files appear only as sizes, so two states that differ in content but not in
// length can print alike.
void PrintTo(const Estado& e, std::ostream* os) {
  *os << tarvelo::Utf16aUtf8(e.titulo) << " | " << e.archivoconjunto << " | guardado "
      << e.guardado << " | turno " << e.turno << " | " << e.arbol.size() << " nodos | "
      << e.profesores.size() << "+" << e.asignaturas.size() << " bytes | abiertos "
      << e.archivosabiertos << " |";
  for (const auto& [nombre, bytes] : e.datos) *os << " " << nombre << ":" << bytes.size();
}

// Base of the tests below: a real window with scripted dialogs, plus means to take its whole state
// and to build the set file a save should write. Tests compare whole states, so a side effect in a
// part they do not name still shows.
class Menuarchivo : public prueba::Conventana {
 protected:
  void SetUp() override {
    Conventana::SetUp();
    conjuntos = entorno.Raiz() + "/Conjuntos/";
    // mkdir makes one level only and fails if the folder is there already, so this also proves
    // that the folder starts fresh.
    ASSERT_EQ(mkdir(conjuntos.c_str(), 0700), 0);
  }

  // Only ".dat" files count as data. The work copy temp.tvl is left out on purpose, and tests that
  // care about it look for it by name.
  std::map<std::string, Bytes> Datos() const {
    auto todo = prueba::Instantanea(datos);
    std::erase_if(todo, [](const auto& e) { return !e.first.ends_with(".dat"); });
    return todo;
  }
  // The values follow the order in which Estado declares its fields. The tree and tables come from
  // the window and the last field from the disk, so a command that changes one without the other
  // shows. A negative file handle means not open.
  Estado Ahora() const {
    return {f->Caption().toStdU16String(),
            prueba::Campos(*f).archivoconjunto,
            prueba::Campos(*f).guardado,
            prueba::Campos(*f).turno,
            tarvelo::Lineasdelarbol(*f->TreeView1),
            prueba::Bytesde(prueba::Campos(*f).profesores.registros),
            prueba::Bytesde(prueba::Campos(*f).asignaturas.registros),
            prueba::Campos(*f).archivoprofesores >= 0 && prueba::Campos(*f).archivoasignaturas >= 0,
            Datos()};
  }
  // The texts of the plain messages shown so far.
  std::vector<std::u16string> Mensajes() const { return prueba::Mensajessimples(dialogos); }
  // The kinds of dialog in the order shown. The log grows through a test until it is cleared, so
  // earlier commands count as well.
  std::vector<Llamada::Tipo> Tipos() const { return prueba::Tiposdellamadas(dialogos); }
  // Shift 1's set file as this window's data folder makes it, header by hand.
  Bytes Conjuntodeldirectorio() const {
    // Must be called before the command under test, because it reads the folder as it is at that
    // moment.
    Bytes profesor = prueba::Leerbytes(datos + kProfesores1);
    Bytes indice = prueba::Leerbytes(datos + "indice.dat");
    // The format is a count, then a name and a size for each file, then the contents in the same
    // order. The subject file is written as size 0 with no content, so this holds only while shift
    // 1 has no subjects and no further file belongs to the set. The literal is split after \xF1
    // because the "a" that follows is a hex digit and would be read as part of the escape.
    Bytes r = Texto("3 acma\xF1" "ana.dat " + std::to_string(profesor.size()) + " indice.dat " +
                    std::to_string(indice.size()) + " mat1.dat 0 ");
    r.insert(r.end(), profesor.begin(), profesor.end());
    r.insert(r.end(), indice.begin(), indice.end());
    return r;
  }

  std::string conjuntos;  // a folder for set files, "/" at the end
};

TEST_F(Menuarchivo, LosDialogosDeLaVentana) {
  EXPECT_EQ(f->OpenDialog1.propietario, f.get());
  EXPECT_EQ(f->OpenDialog1.titulo, u"Abrir un archivo de Tarvelo");
  EXPECT_EQ(f->OpenDialog1.filtro, u"Archivo de Tarvelo|*.tvl");
  EXPECT_EQ(f->OpenDialog1.extension, u"tvl");
  EXPECT_TRUE(f->OpenDialog1.debeexistir);
  EXPECT_FALSE(f->OpenDialog1.confirmarsobrescribir);
  EXPECT_EQ(f->SaveDialog1.propietario, f.get());
  EXPECT_TRUE(f->SaveDialog1.titulo.empty());
  EXPECT_EQ(f->SaveDialog1.filtro, u"Archivo de Tarvelo|*.tvl");
  EXPECT_EQ(f->SaveDialog1.extension, u"tvl");
  EXPECT_TRUE(f->SaveDialog1.confirmarsobrescribir);
  EXPECT_FALSE(f->SaveDialog1.debeexistir);
  // The menu shows them through the dialog service as they are.
  prueba::Campos(*f).guardado = false;
  // No path is scripted, so the save dialog ends without a file and the set stays unsaved. That is
  // why the open below asks its question, and why the log holds three calls with no open dialog
  // among them: a save not carried through stops the open as well.
  f->Guardar1->trigger();
  f->Abrir1->trigger();  // the question: Yes, then the save dialog again
  ASSERT_EQ(Tipos(), (std::vector{Llamada::guardararchivo, Llamada::mensaje, Llamada::guardararchivo}));
  EXPECT_EQ(dialogos.llamadas[0].archivo.filtro, f->SaveDialog1.filtro);
  EXPECT_EQ(dialogos.llamadas[0].archivo.propietario, f.get());
  // With the set marked saved there is no question, and the open dialog comes straight up.
  prueba::Campos(*f).guardado = true;
  f->Abrir1->trigger();
  ASSERT_EQ(dialogos.llamadas.back().tipo, Llamada::abrirarchivo);
  EXPECT_EQ(dialogos.llamadas.back().archivo.titulo, f->OpenDialog1.titulo);
  EXPECT_TRUE(dialogos.llamadas.back().archivo.debeexistir);
}

// The dialogs start in the user's documents folder, then where the last one
// ended; "Guardar como..." proposes the open set's name.
TEST_F(Menuarchivo, LosDialogosEmpiezanDondeSeEsperaYProponenElConjunto) {
  // The folder must exist and agree with the XDG user-dirs file written below, which names it
  // relative to $HOME.
  const std::string documentos = entorno.Raiz() + "/home/Documentos/";
  ASSERT_EQ(mkdir(documentos.c_str(), 0700), 0);
  ASSERT_EQ(mkdir((entorno.Raiz() + "/home/.config").c_str(), 0700), 0);
  prueba::Escribirtexto(entorno.Raiz() + "/home/.config/user-dirs.dirs",
                        "XDG_DOCUMENTS_DIR=\"$HOME/Documentos\"\n");
  prueba::Campos(*f).guardado = false;
  // A cancelled dialog leaves no folder to remember and no set open, so this first call shows the
  // bare defaults.
  dialogos.Elegirarchivo(std::nullopt);
  f->Guardarcomo1->trigger();
  EXPECT_EQ(dialogos.llamadas.back().archivo.carpetainicial, documentos);
  EXPECT_TRUE(dialogos.llamadas.back().archivo.nombre.empty());

  // A save that succeeds, so that the next dialogs have a last folder and an open set to start
  // from.
  dialogos.Elegirarchivo(conjuntos + "Año 2026.tvl");
  f->Guardarcomo1->trigger();
  // The rest means nothing unless this save worked, so the test stops here if it did not.
  ASSERT_TRUE(prueba::Campos(*f).guardado);
  dialogos.Elegirarchivo(std::nullopt);
  f->Guardarcomo1->trigger();
  EXPECT_EQ(dialogos.llamadas.back().archivo.carpetainicial, conjuntos);
  EXPECT_EQ(dialogos.llamadas.back().archivo.nombre, u"Año 2026.tvl");
  dialogos.Elegirarchivo(std::nullopt);
  // The set is saved, so no question comes first. The open dialog shares the remembered folder
  // with the save dialog but proposes no name.
  f->Abrir1->trigger();
  EXPECT_EQ(dialogos.llamadas.back().tipo, Llamada::abrirarchivo);
  EXPECT_EQ(dialogos.llamadas.back().archivo.carpetainicial, conjuntos);
  EXPECT_TRUE(dialogos.llamadas.back().archivo.nombre.empty());
}

// --- "Guardar" and "Guardar como..." in every state ------------------------

struct Caso {
  const char* nombre;
  // The fields down to eleccion set the window and script the dialogs; those after it are what the
  // test expects.
  bool guardado;  // before the command
  // titulosincarpeta names a set in a folder that was never made, so writing back to it fails.
  enum Titulo { sintitulo, contitulo, titulosincarpeta } titulo;
  enum Comando { guardar, guardarcomo } comando;
  // nada scripts no answer, for commands that should show no dialog. eligesincarpeta picks a path
  // in the missing folder.
  enum Eleccion { nada, cancela, elige, eligesincarpeta } eleccion;
  // What follows.
  bool dialogo;       // the save dialog was shown
  // When false, the test checks instead that the old set file is untouched and that the new one
  // was not made.
  bool escrito;       // the set file now holds the data folder
  bool reabierto;     // the set was opened again from the file written
  bool guardadoluego;
  bool mensaje;       // a failure was told
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

// Each row runs as a test of its own with a new window, so no case sees what another left behind.
class Estadosdeguardado : public Menuarchivo, public ::testing::WithParamInterface<Caso> {};

TEST_P(Estadosdeguardado, LaTablaDeEstados) {
  const Caso& c = GetParam();
  // The folder "no" is never created here, so a path through it fails with ENOENT.
  const std::string actual = c.titulo == Caso::titulosincarpeta ? conjuntos + "no/Actual.tvl"
                                                                : conjuntos + "Actual.tvl";
  const std::string elegido = c.eleccion == Caso::eligesincarpeta ? conjuntos + "no/Nuevo.tvl"
                                                                   : conjuntos + "Nuevo.tvl";
  // Cannot be mistaken for a written set, which starts with "3 ", so an untouched file can be told
  // from a rewritten one.
  const Bytes viejo = Texto("0 ");
  prueba::Escribirbytes(conjuntos + "Actual.tvl", viejo);
  if (c.titulo != Caso::sintitulo) {
    // The fields are set by hand to pose as an open set, without going through an open that would
    // reload the data.
    prueba::Campos(*f).archivoconjunto = actual;
    f->SetCaption(QString::fromStdU16String(tarvelo::Titulodeconjunto(tarvelo::Utf8aUtf16(actual))));
  }
  prueba::Campos(*f).guardado = c.guardado;
  // A marker on the entry page: it survives a plain save and disappears when the set is opened
  // again.
  f->Edit6->SetText(QStringLiteral("Pérez"));
  if (c.eleccion == Caso::cancela) dialogos.Elegirarchivo(std::nullopt);
  if (c.eleccion == Caso::elige || c.eleccion == Caso::eligesincarpeta) dialogos.Elegirarchivo(elegido);
  // Both are taken before the command, since a save that reopens its file writes to the data
  // folder and the window again.
  const Estado antes = Ahora();
  const Bytes conjunto = Conjuntodeldirectorio();

  (c.comando == Caso::guardar ? f->Guardar1 : f->Guardarcomo1)->trigger();

  // Each flag stands for one call: a failed "Guardar como..." gives 1 + 1 = 2, a failed "Guardar"
  // with a title 0 + 1 = 1.
  EXPECT_EQ(Tipos().size(), std::size_t(c.dialogo) + std::size_t(c.mensaje));
  if (c.dialogo) {
    EXPECT_EQ(dialogos.llamadas[0].tipo, Llamada::guardararchivo);
  }
  const bool alelegido = c.eleccion == Caso::elige || c.eleccion == Caso::eligesincarpeta;
  // The file the command aims at: the chosen one if a choice was scripted, otherwise the one the
  // title names.
  const std::string destino = alelegido ? elegido : actual;
  if (c.mensaje) {
    // Three lines: what failed, the full path and the system's own text for ENOENT.
    EXPECT_EQ(Mensajes(), std::vector{u"No se pudo guardar el conjunto\n" + tarvelo::Utf8aUtf16(destino) + u"\n" +
                                      tarvelo::Textodeultimoerror(ENOENT)});
  }
  if (c.escrito) {
    EXPECT_EQ(prueba::Leerbytes(destino), conjunto);
  } else {
    EXPECT_EQ(prueba::Leerbytes(conjuntos + "Actual.tvl"), viejo);
    EXPECT_FALSE(prueba::Existe(conjuntos + "Nuevo.tvl"));
  }
  // A failed move leaves the work copy for the next save to replace.
  EXPECT_EQ(prueba::Existe(datos + "temp.tvl"), c.mensaje);

  // Starts from the state before and changes only what the row allows, so anything else that moved
  // fails the comparison. In GuardarComoSinCambiosQueFalla nothing may change: the set stays
  // marked saved and keeps the path of Actual.tvl.
  Estado esperado = antes;
  esperado.guardado = c.guardadoluego;
  // A failed save leaves the set's file as it was.
  if (alelegido && c.escrito) esperado.archivoconjunto = elegido;
  // Rows that reopen also choose Nuevo.tvl, hence the fixed name in the title.
  if (c.reabierto)
    esperado.titulo = tarvelo::Titulodeprograma() + u" - Nuevo";
  EXPECT_EQ(Ahora(), esperado);
  // Reopened from the file: the entry pages are emptied as after an open.
  EXPECT_EQ(f->Edit6->Text().isEmpty(), c.reabierto);
}

// "Guardar" on an unchanged set does nothing at all, while "Guardar como..." writes even then.
// Only a save under a chosen name reopens the set, and a failed save keeps the saved mark as it
// was, true or false. The first field becomes the test's name, so it must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Menuarchivo, Estadosdeguardado,
    ::testing::Values(
        // nombre, guardado, titulo, comando, eleccion, dialogo, escrito, reabierto, guardado luego, mensaje
        Caso{"GuardarSinCambiosSinTitulo", true, Caso::sintitulo, Caso::guardar, Caso::nada, false, false, false, true, false},
        Caso{"GuardarSinCambiosConTitulo", true, Caso::contitulo, Caso::guardar, Caso::nada, false, false, false, true, false},
        Caso{"GuardarSinTituloCancelado", false, Caso::sintitulo, Caso::guardar, Caso::cancela, true, false, false, false, false},
        Caso{"GuardarSinTituloEsGuardarComo", false, Caso::sintitulo, Caso::guardar, Caso::elige, true, true, true, true, false},
        Caso{"GuardarConTituloReescribeSinReabrir", false, Caso::contitulo, Caso::guardar, Caso::nada, false, true, false, true, false},
        Caso{"GuardarConTituloQueFalla", false, Caso::titulosincarpeta, Caso::guardar, Caso::nada, false, false, false, false, true},
        Caso{"GuardarComoCancelado", false, Caso::contitulo, Caso::guardarcomo, Caso::cancela, true, false, false, false, false},
        Caso{"GuardarComoSinCambios", true, Caso::sintitulo, Caso::guardarcomo, Caso::elige, true, true, true, true, false},
        Caso{"GuardarComoConTitulo", false, Caso::contitulo, Caso::guardarcomo, Caso::elige, true, true, true, true, false},
        Caso{"GuardarComoQueFalla", false, Caso::sintitulo, Caso::guardarcomo, Caso::eligesincarpeta, true, false, false, false, true},
        Caso{"GuardarComoSinCambiosQueFalla", true, Caso::contitulo, Caso::guardarcomo, Caso::eligesincarpeta, true, false, false, true, true}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

// A "Guardar como..." that failed did not make its file the set's: the next
// "Guardar" writes into the file the title names, without a dialog.
TEST_F(Menuarchivo, GuardarTrasUnGuardarComoFallidoEscribeDondeDiceElTitulo) {
  // Content no save would produce, so the comparison at the end proves that the file was
  // rewritten.
  prueba::Escribirtexto(conjuntos + "Actual.tvl", "anterior");
  prueba::Campos(*f).archivoconjunto = conjuntos + "Actual.tvl";
  f->SetCaption(QString::fromStdU16String(tarvelo::Titulodeprograma() + u" - Actual"));
  prueba::Campos(*f).guardado = false;
  // The folder "no" does not exist yet, which is what makes this save fail.
  dialogos.Elegirarchivo(conjuntos + "no/Nuevo.tvl");
  f->Guardarcomo1->trigger();
  EXPECT_EQ(prueba::Campos(*f).archivoconjunto, conjuntos + "Actual.tvl");
  EXPECT_EQ(f->Caption().toStdU16String(), tarvelo::Titulodeprograma() + u" - Actual");
  // Now the refused path could be written. Had the window kept it as the set's file, the next save
  // would succeed there and the last check would find it.
  ASSERT_EQ(mkdir((conjuntos + "no").c_str(), 0700), 0);
  // Drops the calls of the failed save, so the log shows the second command alone.
  dialogos.llamadas.clear();
  f->Guardar1->trigger();
  EXPECT_TRUE(dialogos.llamadas.empty());  // no dialog this time
  EXPECT_TRUE(prueba::Campos(*f).guardado);
  EXPECT_EQ(prueba::Leerbytes(conjuntos + "Actual.tvl"), Conjuntodeldirectorio());
  EXPECT_FALSE(prueba::Existe(conjuntos + "no/Nuevo.tvl"));
}

// With nothing to pack, the command must tell so once and leave no trace: no set file, no path
// taken over and the set still unsaved.
TEST_F(Menuarchivo, SinCarpetaDeDatosGuardarComoNoMarcaGuardado) {
  prueba::Campos(*f).guardado = false;
  boost::filesystem::remove_all(datos);
  dialogos.Elegirarchivo(conjuntos + "Nuevo.tvl");
  f->Guardarcomo1->trigger();
  EXPECT_EQ(Mensajes(), std::vector<std::u16string>{tarvelo::kSindatos});
  EXPECT_FALSE(prueba::Campos(*f).guardado);
  EXPECT_TRUE(prueba::Campos(*f).archivoconjunto.empty());
  EXPECT_FALSE(prueba::Existe(conjuntos + "Nuevo.tvl"));
}

// --- A set that goes round -------------------------------------------------

TEST_F(Menuarchivo, LosRegistrosDelTurnoDosVuelvenTrasGuardarNuevoYAbrir) {
  // Shift 2's records as entry writes them, and the tree that shows them.
  const auto profesores = std::vector{prueba::Hacerprofesor(u"Pérez", u"Ana", 1), tarvelo::Profesor(),
                                      prueba::Hacerprofesor(u"Núñez", u"Íñigo", 2)};
  // The first number is the teacher's and the last the year: Matemática goes with teacher 2,
  // Núñez, in year 3, and Señales with teacher 1, Pérez, in year 10. The empty record between the
  // two teachers must come back in its place.
  const auto asignaturas = std::vector{prueba::Hacerasignatura(u"Matemática", 2, 1, 3, u"B"),
                                       prueba::Hacerasignatura(u"Señales", 1, 1, 10, u"1")};
  // Núñez stands before Pérez here although the records hold them the other way round, so the
  // tree's order cannot simply be read off the files.
  const std::vector<Lineadeindice> arbol = {{0, u"1 - Turno mañana"},   {1, u"Núñez, Begoña"},
                                            {0, u"2 - Turno tarde"},    {1, u"Núñez, Íñigo"},
                                            {2, u"Matemática 3º \"B\""}, {1, u"Pérez, Ana"},
                                            {2, u"Señales 10º \"1\""},  {0, u"3 - Turno noche"}};
  const tarvelo::Archivosdeturno& tarde = tarvelo::Archivosdelturno(2);
  prueba::Escribirregistros(datos + tarde.profesores, profesores);
  prueba::Escribirregistros(datos + tarde.asignaturas, asignaturas);
  prueba::Escribirtexto(datos + "indice.dat", tarvelo::Textodeindice(arbol, tarvelo::Codificacion::utf8));
  // The calls below take no shift, so it has to be set first. Each file is opened before it is
  // read, and the index is loaded last to give the tree.
  prueba::Campos(*f).turno = 2;
  f->RadioButton2->setChecked(true);
  f->Abrirarchivodeprofesores();
  f->Leerprofesores();
  f->Abrirarchivodeasignaturas();
  f->Leerasignaturas();
  f->Cargarindice();
  // Without this "Guardar" would do nothing. There is no title yet, so it asks for a name as
  // "Guardar como..." does.
  prueba::Campos(*f).guardado = false;
  // The data files as packed, kept for the byte comparison after the set is opened again.
  const auto conjunto = Datos();
  ASSERT_EQ(tarvelo::Lineasdelarbol(*f->TreeView1), arbol);

  dialogos.Elegirarchivo(conjuntos + "Año 2026.tvl");
  f->Guardar1->trigger();
  EXPECT_TRUE(prueba::Campos(*f).guardado);
  EXPECT_EQ(f->Caption().toStdU16String(), tarvelo::Titulodeprograma() + u" - Año 2026");

  // The set was just saved, so no question appears; the list of dialogs at the end confirms it.
  f->Nuevo1->trigger();
  EXPECT_EQ(f->Caption().toStdU16String(), tarvelo::Titulodeprograma());
  EXPECT_TRUE(prueba::Campos(*f).archivoconjunto.empty());
  EXPECT_TRUE(prueba::Campos(*f).guardado);
  EXPECT_EQ(prueba::Campos(*f).turno, 1);
  EXPECT_TRUE(f->RadioButton1->isChecked());
  EXPECT_EQ(tarvelo::Lineasdelarbol(*f->TreeView1), tarvelo::Nodosdeturnos());
  EXPECT_EQ(prueba::Campos(*f).profesores.cantidad, 0);
  // Shift 2's files are gone and only shift 1's remain beside the index. What comes back later can
  // therefore only come from the set file.
  EXPECT_EQ(prueba::Archivosde(datos), (std::vector<std::string>{kProfesores1, "indice.dat", "mat1.dat"}));

  // The user goes to shift 2 and opens the set there.
  prueba::Campos(*f).turno = 2;
  f->RadioButton2->setChecked(true);
  dialogos.Elegirarchivo(conjuntos + "Año 2026.tvl");
  f->Abrir1->trigger();
  // Byte for byte, the deleted record between the two teachers included.
  EXPECT_EQ(Datos(), conjunto);
  EXPECT_EQ(tarvelo::Lineasdelarbol(*f->TreeView1), arbol);
  EXPECT_EQ(f->Caption().toStdU16String(), tarvelo::Titulodeprograma() + u" - Año 2026");
  EXPECT_EQ(prueba::Campos(*f).archivoconjunto, conjuntos + "Año 2026.tvl");
  EXPECT_TRUE(prueba::Campos(*f).guardado);
  // Opening keeps the shift the user was in, so the tables below are those of shift 2.
  EXPECT_EQ(prueba::Campos(*f).turno, 2);
  EXPECT_EQ(prueba::Bytesde(prueba::Campos(*f).profesores.registros), prueba::Bytesde(profesores));
  EXPECT_EQ(prueba::Bytesde(prueba::Campos(*f).asignaturas.registros), prueba::Bytesde(asignaturas));
  EXPECT_EQ(Tipos(), (std::vector{Llamada::guardararchivo, Llamada::abrirarchivo}));
}

// A set whose index cannot be used opens with the tree rebuilt from its
// records; the repaired set differs from its file, so it counts as unsaved.
TEST_F(Menuarchivo, UnConjuntoConElIndiceDanadoQuedaSinGuardar) {
  const Bytes profesor = prueba::Bytesde(std::vector{prueba::Hacerprofesor(u"Ríos", u"Luis", 1)});
  // "a" is at level 0 and "b", behind two tabs, at level 2 with nothing at level 1, so no tree can
  // be built from it. It is 8 bytes long, which is the size the header gives.
  const std::string indice = "a\r\n\t\tb\r\n";  // a level jump
  Bytes conjunto = Texto("2 acma\xF1" "ana.dat " + std::to_string(profesor.size()) +
                         " indice.dat " + std::to_string(indice.size()) + " ");
  conjunto.insert(conjunto.end(), profesor.begin(), profesor.end());
  conjunto.insert(conjunto.end(), indice.begin(), indice.end());
  prueba::Escribirbytes(conjuntos + "roto.tvl", conjunto);
  dialogos.Elegirarchivo(conjuntos + "roto.tvl");
  f->Abrir1->trigger();
  EXPECT_EQ(prueba::Campos(*f).archivoconjunto, conjuntos + "roto.tvl");
  // Neither "a" nor "b" survives: the three shifts are made anew and the teacher comes from the
  // record.
  EXPECT_EQ(tarvelo::Lineasdelarbol(*f->TreeView1), (std::vector<Lineadeindice>{{0, u"1 - Turno mañana"},
                                                                {1, u"Ríos, Luis"},
                                                                {0, u"2 - Turno tarde"},
                                                                {0, u"3 - Turno noche"}}));
  EXPECT_FALSE(prueba::Campos(*f).guardado);
  // The last thing shown is a message box under the program's name, not the file dialog.
  EXPECT_EQ(dialogos.llamadas.back().cuadro.titulo, u"Tarvelo");
}

// Saving under a name opens the written file again, so the tree and index.dat checked here have
// been through both the write and the read. The save dialog is the only one: a new set has nothing
// to ask about.
TEST_F(Menuarchivo, NuevoYGuardarComoEscriben94Bytes) {
  f->Nuevo1->trigger();
  dialogos.Elegirarchivo(conjuntos + "Nuevo.tvl");
  f->Guardarcomo1->trigger();
  EXPECT_EQ(prueba::Leerbytes(conjuntos + "Nuevo.tvl"), prueba::Conjuntonuevo());
  EXPECT_EQ(f->Caption().toStdU16String(), tarvelo::Titulodeprograma() + u" - Nuevo");
  EXPECT_EQ(tarvelo::Lineasdelarbol(*f->TreeView1), tarvelo::Nodosdeturnos());
  EXPECT_EQ(prueba::Leerbytes(datos + "indice.dat"), prueba::Indicenuevo());
  EXPECT_EQ(Tipos(), std::vector{Llamada::guardararchivo});
}

TEST_F(Menuarchivo, NuevoConCambiosPreguntaYConNoEmpiezaDeCero) {
  prueba::Campos(*f).guardado = false;
  prueba::Campos(*f).archivoconjunto = conjuntos + "Escuela.tvl";
  f->SetCaption(QStringLiteral("Tarvelo - Escuela"));
  // "No" gives up the changes; the scripted answer is the only one the command may need.
  dialogos.Responder(Respuesta::no);
  f->Nuevo1->trigger();
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  const plataforma::Cuadrodemensaje& c = dialogos.llamadas[0].cuadro;
  EXPECT_EQ(c.propietario, f.get());
  EXPECT_EQ(c.texto, tarvelo::kPreguntadecambios);
  // The box is titled "Abrir" although the command was "Nuevo".
  EXPECT_EQ(c.titulo, u"Abrir");
  EXPECT_EQ(c.botones, plataforma::Botones::sino);
  EXPECT_EQ(c.icono, plataforma::Icono::pregunta);
  EXPECT_EQ(f->Caption().toStdU16String(), tarvelo::Titulodeprograma());
  EXPECT_TRUE(prueba::Campos(*f).archivoconjunto.empty());
  EXPECT_TRUE(prueba::Campos(*f).guardado);
  // The teacher file is still there but holds no records.
  EXPECT_EQ(prueba::Leerbytes(datos + kProfesores1).size(), 0u);
}

// --- Opens that change nothing ---------------------------------------------

class Aperturanula : public Menuarchivo {
 protected:
  // Gives the window things to lose, namely a title, unsaved changes, typed text, a tree and data
  // files, so that a refused open which touches one of them is noticed.
  void SetUp() override {
    Menuarchivo::SetUp();
    // An open set with unsaved changes, a teacher on the page.
    prueba::Campos(*f).archivoconjunto = conjuntos + "Escuela.tvl";
    f->SetCaption(QString::fromStdU16String(tarvelo::Titulodeprograma() + u" - Escuela"));
    prueba::Campos(*f).guardado = false;
    f->Edit6->SetText(QStringLiteral("Pérez"));
    // One more data file that takes part in the comparison, so an open that clears or replaces the
    // folder's files shows.
    prueba::Escribirtexto(datos + "tarvelo1.dat", std::string(216, '\xFF'));
    prueba::Escribirtexto(datos + "indice.dat",
                          tarvelo::Textodeindice({{0, u"1 - Turno mañana"}, {1, u"Núñez, Begoña"},
                                                  {0, u"2 - Turno tarde"}, {0, u"3 - Turno noche"}},
                                                 tarvelo::Codificacion::utf8));
    // The tree has to come from the index just written, and the state is recorded only after that;
    // otherwise the window and the folder would already disagree.
    f->Cargarindice();
    antes = Ahora();
    // Guards against an empty comparison: there must be one teacher in the table, and three shifts
    // with one teacher below them in the tree.
    ASSERT_EQ(antes.profesores.size(), sizeof(tarvelo::Profesor));
    ASSERT_EQ(antes.arbol.size(), 4u);
  }
  // Called after each refused or cancelled open. Besides the state it looks for what Estado leaves
  // out: the typed text, the work copy and temporary files.
  void Sinunrastro() {
    EXPECT_EQ(Ahora(), antes);
    EXPECT_EQ(f->Edit6->Text(), QStringLiteral("Pérez"));
    EXPECT_FALSE(prueba::Existe(datos + "temp.tvl"));
    // rfind with position 0 can match only at the start of the name, so 0 means that the name
    // begins with the prefix.
    for (const std::string& n : prueba::Archivosde(datos)) EXPECT_NE(n.rfind(".tarvelo-", 0), 0u) << n;
  }
  Estado antes;
};

// "No" to saving is not a save: the saved mark, part of the compared state, must still be false
// after the file dialog is cancelled.
TEST_F(Aperturanula, NoYCancelarNoMarcaGuardado) {
  dialogos.Responder(Respuesta::no);
  dialogos.Elegirarchivo(std::nullopt);
  f->Abrir1->trigger();
  EXPECT_EQ(Tipos(), (std::vector{Llamada::mensaje, Llamada::abrirarchivo}));
  EXPECT_EQ(dialogos.llamadas[0].cuadro.texto, tarvelo::kPreguntadecambios);
  Sinunrastro();
}

// Each refusal names the file and what is wrong with it, never a library's words.
TEST_F(Aperturanula, ConjuntosRechazadosNoTocanLaVentana) {
  const std::u16string lectura = tarvelo::kErrordelectura, generacion = tarvelo::kErrorengeneracion;
  // The first two do not start like a set; the others do but fail later. "pasado" announces 5
  // bytes and holds 3, "enorme" gives the largest 64-bit number as a size, "cortado" ends inside
  // its second entry, and the last four name files a set may not write. "nulo" needs its length of
  // 13 spelled out, because a plain literal would end at the zero byte.
  const struct {
    const char* nombre;
    std::string bytes;
    std::u16string primera, causa;
  } casos[] = {
      {"vacio.tvl", "", lectura + u"\n", tarvelo::kNoesconjunto},
      {"texto.tvl", "Querida Ana:\r\nte escribo", lectura + u"\n", tarvelo::kNoesconjunto},
      {"cuenta.tvl", "2000000000 ", generacion + u":\n", tarvelo::kConjuntoincompleto},
      {"enorme.tvl", "1 mat1.dat 18446744073709551615 x", generacion + u":\n", tarvelo::kConjuntoincompleto},
      {"pasado.tvl", "1 mat1.dat 5 abc", generacion + u":\n", tarvelo::kConjuntoincompleto},
      {"cortado.tvl", "2 mat1.dat 0 mat2", generacion + u":\n", tarvelo::kConjuntoincompleto},
      {"fuera.tvl", "1 ../x.dat 1 x", generacion + u":\n", tarvelo::kNombreajeno},
      {"raiz.tvl", "1 /etc/x.dat 1 x", generacion + u":\n", tarvelo::kNombreajeno},
      {"trabajo.tvl", "1 temp.tvl 1 x", generacion + u":\n", tarvelo::kNombreajeno},
      {"nulo.tvl", std::string("1 a\0b.dat 1 x", 13), generacion + u":\n", tarvelo::kNombreajeno},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    prueba::Escribirtexto(conjuntos + c.nombre, c.bytes);
    dialogos.llamadas.clear();
    // The window stays unsaved after each refusal, so every round meets the question again and
    // needs its own two answers.
    dialogos.Responder(Respuesta::no);
    dialogos.Elegirarchivo(conjuntos + c.nombre);
    f->Abrir1->trigger();
    EXPECT_EQ(Mensajes(), std::vector{c.primera + tarvelo::Utf8aUtf16(conjuntos + c.nombre) + u"\n" + c.causa});
    Sinunrastro();
  }
  // Where "../x.dat" leads from a data folder directly under the root; nothing may have been
  // written there.
  EXPECT_FALSE(prueba::Existe(entorno.Raiz() + "/x.dat"));
}

// A file that cannot be opened is told apart from one with bad content: the cause is the system's
// text for ENOENT, not one of the program's own reasons.
TEST_F(Aperturanula, UnArchivoQueNoEstaNoTocaLaVentana) {
  dialogos.Responder(Respuesta::no);
  dialogos.Elegirarchivo(conjuntos + "no.tvl");
  f->Abrir1->trigger();
  EXPECT_EQ(Mensajes(), std::vector{std::u16string(tarvelo::kErroralabrir) + tarvelo::Utf8aUtf16(conjuntos) +
                                    u"no.tvl\n" + tarvelo::Textodeultimoerror(ENOENT)});
  Sinunrastro();
}

}  // namespace
