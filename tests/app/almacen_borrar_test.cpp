// Deleting a teacher with his subjects, a subject, or a whole shift, from the
// menu, the speed button and the Delete key: the records blanked in place and
// confirmed, the nodes removed only after that, and every failure leaving
// the tree showing what the files hold.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include <QAction>
#include <QPushButton>
#include <QTest>

#include "app/TFEdit.h"
#include "app/arbolindice.h"
#include "app/principal.h"
#include "entry/almacen.h"
#include "platform/arbol.h"
#include "platform/botones.h"
#include "platform/edicion.h"
#include "store/archivosdeturno.h"
#include "store/ordenacion.h"
#include "store/protegidos.h"
#include "store/texto.h"
#include "tests/app/datos.h"
#include "tests/app/escuela.h"
#include "tests/support/accesofallido.h"
#include "tests/support/vigilancia.h"
#include "tests/support/escriturafallida.h"
#include "tests/support/registros.h"

namespace {

using plataforma::Botones;
using plataforma::Icono;
using plataforma::Llamada;
using plataforma::Respuesta;

class Borrar : public prueba::Escuela {
 protected:
  std::string Indice() {
    auto b = prueba::Leerbytes(Ruta("indice.dat"));
    return std::string(b.begin(), b.end());
  }
  // Deletes the node after answering the confirmation.
  void Borrarnodo(const char* texto, Respuesta respuesta = Respuesta::si) {
    Elegir(texto);
    dialogos.llamadas.clear();
    dialogos.Responder(respuesta);
    f->Borrarelemento();
  }
  // The same, confirmed, with the files reached through `disco` during the deletion.
  void Borrarnodocon(const char* texto, prueba::Vigilancia& disco) {
    Elegir(texto);
    disco.Instalar();
    dialogos.llamadas.clear();
    dialogos.Responder(Respuesta::si);
    f->Borrarelemento();
    disco.Quitar();
  }
  // A deletion the disk stops: told with this text and caption, and undone
  // whole: the files, the tree and the saved mark as they were.
  void Borrarsincambios(const char* texto, prueba::Vigilancia& disco, std::u16string_view aviso,
                        std::u16string_view titulo) {
    const auto antes = prueba::Instantanea(datos);
    const auto arbol = Arbol();
    Borrarnodocon(texto, disco);
    ASSERT_EQ(dialogos.llamadas.size(), 2u);
    prueba::Escuadro(dialogos.llamadas[1], f.get(), aviso, titulo, Botones::aceptar, Icono::error);
    EXPECT_EQ(prueba::Instantanea(datos), antes);
    EXPECT_EQ(Arbol(), arbol);
    EXPECT_TRUE(prueba::Campos(*f).guardado);
    EXPECT_EQ(Rotas(), std::vector<std::string>{});
  }
  std::vector<unsigned char> Blanca() { return prueba::Bytesde(std::vector{tarvelo::Asignatura()}); }
  std::vector<unsigned char> Bytes(const tarvelo::Asignatura& a) { return prueba::Bytesde(std::vector{a}); }
};

TEST_F(Borrar, SinSeleccionSoloAvisaDesdeLosTresCaminos) {
  const std::function<void()> caminos[] = {
      [&] { f->Borrar1->trigger(); },
      [&] { QTest::mouseClick(f->SpeedButton2, Qt::LeftButton); },
      [&] {
        f->TreeView1->setFocus();
        QTest::keyClick(f->TreeView1, Qt::Key_Delete);
      },
  };
  for (const auto& camino : caminos) {
    f->TreeView1->Restaurarseleccion(nullptr);
    dialogos.llamadas.clear();
    camino();
    ASSERT_EQ(dialogos.llamadas.size(), 1u);
    prueba::Escuadro(dialogos.llamadas[0], nullptr, u"Seleccione el ítem que desea borrar", u"Borrar",
                     Botones::aceptar, Icono::informacion);
  }
  EXPECT_EQ(Rotas(), std::vector<std::string>{});
}

TEST_F(Borrar, LaTeclaSuprConOSinModificadoresYNingunaOtra) {
  const struct {
    int tecla;
    Qt::KeyboardModifiers modificadores;
    bool pregunta;
  } casos[] = {
      {Qt::Key_Delete, Qt::NoModifier, true},
      {Qt::Key_Delete, Qt::ShiftModifier, true},
      {Qt::Key_Delete, Qt::ControlModifier, true},
      {Qt::Key_Backspace, Qt::NoModifier, false},
      {Qt::Key_D, Qt::NoModifier, false},
      {Qt::Key_Insert, Qt::NoModifier, false},
  };
  for (const auto& c : casos) {
    Elegir("Lengua 3º \"A\"");
    dialogos.llamadas.clear();
    f->TreeView1->setFocus();
    QTest::keyClick(f->TreeView1, Qt::Key(c.tecla), c.modificadores);  // answered with the default: No
    ASSERT_EQ(dialogos.llamadas.size(), c.pregunta ? 1u : 0u) << &c - casos;
  }
  EXPECT_EQ(Asignaturas().size(), 6u);
  EXPECT_EQ(Rotas(), std::vector<std::string>{});
}

// Any answer but Yes changes nothing, and No is each question's default.
TEST_F(Borrar, ResponderNoNoCambiaNada) {
  const struct {
    const char* nodo;
    const char16_t* texto;
    const char16_t* titulo;
  } casos[] = {
      {"Núñez, Begoña",
       u"¿Desea eliminar al profesor seleccionado, junto con todas sus asignaturas?\n\nPara "
       u"eliminarlo pulse \"Sí\"",
       u"Borrar"},
      {"Matemática 3º \"A\"", u"Esta operación eliminará la ASIGNATURA seleccionada.\n\n¿Desea continuar?",
       u"Borrar asignatura"},
      {"1 - Turno mañana",
       u"Esta operación eliminará los datos de todos los profesores del turno seleccionado.\n\n¿Desea "
       u"continuar?",
       u"Eliminar los profesores del Turno"},
  };
  const auto antes = prueba::Instantanea(datos);
  const auto arbol = Arbol();
  for (const auto& c : casos) {
    for (Respuesta r : {Respuesta::no, Respuesta::ninguna, Respuesta::cancelar}) {
      Borrarnodo(c.nodo, r);
      ASSERT_EQ(dialogos.llamadas.size(), 1u);
      const Llamada& l = dialogos.llamadas[0];
      prueba::Escuadro(l, f.get(), c.texto, c.titulo, Botones::sino, Icono::pregunta);
      EXPECT_EQ(l.cuadro.predeterminado, 1);  // No
    }
  }
  EXPECT_EQ(prueba::Instantanea(datos), antes);
  EXPECT_EQ(Arbol(), arbol);
  EXPECT_TRUE(prueba::Campos(*f).guardado);
  EXPECT_EQ(Rotas(), std::vector<std::string>{});
}

// Núñez has three subjects among the others': exactly his four records turn
// blank, the files keep their sizes, and the next new teacher takes his
// number and slot with no subject of his.
TEST_F(Borrar, UnProfesorConTresAsignaturas) {
  const auto antesp = Profesores();
  const auto antesa = Asignaturas();
  Borrarnodo("Núñez, Begoña");
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  const auto p = Profesores();
  const auto a = Asignaturas();
  ASSERT_EQ(p.size(), 3u);
  ASSERT_EQ(a.size(), 6u);
  EXPECT_EQ(prueba::Bytesde(std::vector{p[0]}), prueba::Bytesde(std::vector{tarvelo::Profesor()}));
  EXPECT_EQ(prueba::Bytesde(std::vector{p[1], p[2]}), prueba::Bytesde(std::vector{antesp[1], antesp[2]}));
  for (std::size_t i : {0u, 2u, 3u, 5u}) EXPECT_EQ(Bytes(a[i]), Blanca()) << i;
  EXPECT_EQ(Bytes(a[1]), Bytes(antesa[1]));
  EXPECT_EQ(Bytes(a[4]), Bytes(antesa[4]));
  EXPECT_EQ(Indice(),
            "\xEF\xBB\xBF"
            "1 - Turno mañana\r\n"
            "\tGómez, Luis\r\n"
            "\t\tFísica 1º \"A\"\r\n"
            "\tPérez, Ana\r\n"
            "\t\tLengua 3º \"A\"\r\n"
            "2 - Turno tarde\r\n"
            "\tRuiz, Eva\r\n"
            "\t\tArte 4º \"C\"\r\n"
            "3 - Turno noche\r\n");
  EXPECT_FALSE(prueba::Campos(*f).guardado);
  EXPECT_FALSE(prueba::Existe(Ruta("tarvelo1.dat")));
  EXPECT_TRUE(prueba::Existe(Ruta("tarvelo2.dat")));
  EXPECT_TRUE(f->TreeView1->hasFocus());
  EXPECT_EQ(prueba::Campos(*f).profesores.cantidad, 3);
  EXPECT_EQ(Rotas(), std::vector<std::string>{});

  // The next teacher: number 1, slot 0, and no subject is his.
  Elegir("1 - Turno mañana");
  f->Edit6->SetText(QStringLiteral("Zapata"));
  f->Edit7->SetText(QStringLiteral("Rita"));
  QTest::mouseClick(f->Button1, Qt::LeftButton);
  ASSERT_EQ(Profesores()[0].numero, 1);
  EXPECT_EQ(tarvelo::Textodecampo(Profesores()[0].apellido), u"Zapata");
  EXPECT_TRUE(tarvelo::Asignaturasdelprofesor(Asignaturas(), 1).empty());
  EXPECT_EQ(Nodo("Zapata, Rita")->Count(), 0);
  EXPECT_EQ(Rotas(), std::vector<std::string>{});
}

// The teacher and the subject are those the selected node names, whatever
// the form's fields were left holding.
TEST_F(Borrar, ElNodoDecideNoLosCamposDelFormulario) {
  Elegir("Gómez, Luis");
  prueba::Campos(*f).profesoractual = 1;  // stale: Núñez
  prueba::Campos(*f).asignaturaactual = 0;
  dialogos.Responder(Respuesta::si);
  f->Borrarelemento();
  EXPECT_EQ(Profesores()[0].numero, 1);
  EXPECT_EQ(Profesores()[2].numero, 0);
  EXPECT_EQ(Asignaturas()[0].numero, 1);
  EXPECT_EQ(Asignaturas()[4].numero, 0);

  Elegir("Historia 2º \"B\"");
  prueba::Campos(*f).profesoractual = 2;
  prueba::Campos(*f).asignaturaactual = 0;
  dialogos.Responder(Respuesta::si);
  f->Borrarelemento();
  EXPECT_EQ(Asignaturas()[0].numero, 1);  // Matemática stays
  EXPECT_EQ(Asignaturas()[2].numero, 0);  // Historia went
  EXPECT_EQ(Rotas(), std::vector<std::string>{});
}

TEST_F(Borrar, UnaAsignatura) {
  const auto antes = Asignaturas();
  Borrarnodo("Matemática 3º \"A\"");
  const auto a = Asignaturas();
  ASSERT_EQ(a.size(), antes.size());
  EXPECT_EQ(Bytes(a[0]), Blanca());
  for (std::size_t i = 1; i < a.size(); ++i) EXPECT_EQ(Bytes(a[i]), Bytes(antes[i])) << i;
  EXPECT_EQ(Profesores().size(), 3u);
  EXPECT_FALSE(prueba::Campos(*f).guardado);
  EXPECT_FALSE(prueba::Existe(Ruta("tarvelo1.dat")));
  for (plataforma::Nodo* n : f->TreeView1->Nodos()) EXPECT_NE(n->Text(), QStringLiteral("Matemática 3º \"A\""));
  EXPECT_EQ(Rotas(), std::vector<std::string>{});
}

TEST_F(Borrar, UnNodoDeAsignaturaSinRegistroSoloSaleDelArbol) {
  f->TreeView1->AddChild(Nodo("Pérez, Ana"), QStringLiteral("Dibujo 5º \"E\""));
  tarvelo::Guardararbol(*f->TreeView1, Ruta("indice.dat"), tarvelo::Codificacion::utf8);
  const auto antes = prueba::Instantanea(datos);
  Borrarnodo("Dibujo 5º \"E\"");
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(Asignaturas().size(), 6u);
  EXPECT_EQ(prueba::Leerbytes(Ruta("mat1.dat")), antes.at("mat1.dat"));
  EXPECT_EQ(Indice().find("Dibujo"), std::string::npos);
  EXPECT_FALSE(prueba::Campos(*f).guardado);
  EXPECT_EQ(Rotas(), std::vector<std::string>{});
}

TEST_F(Borrar, UnProfesorQueNoEstaEnElArchivoNoSeTocaNada) {
  f->TreeView1->AddChild(Nodo("1 - Turno mañana"), QStringLiteral("Zapata, Rita"));
  tarvelo::Guardararbol(*f->TreeView1, Ruta("indice.dat"), tarvelo::Codificacion::utf8);
  const auto antes = prueba::Instantanea(datos);
  const auto arbol = Arbol();
  Borrarnodo("Zapata, Rita");
  ASSERT_EQ(dialogos.llamadas.size(), 2u);  // the question, and
  prueba::Escuadro(dialogos.llamadas[1], f.get(),
                   u"El profesor que desea eliminar, no se encuentra en el archivo de datos, o ha "
                   u"ocurrido un error durante su lectura. Se recomienda que salga de la aplicación, y "
                   u"que vuelva a intentarlo, asegurándose que tenga los permisos de usuario "
                   u"correspondientes.",
                   u"No encontrado", Botones::aceptar, Icono::aviso);
  EXPECT_EQ(prueba::Instantanea(datos), antes);
  EXPECT_EQ(Arbol(), arbol);
  EXPECT_TRUE(prueba::Campos(*f).guardado);
}

TEST_F(Borrar, UnTurnoEnteroDejaLosOtrosIntactos) {
  prueba::Escribirtexto(Ruta("tarvelo3.dat"), "x");
  const auto antes = prueba::Instantanea(datos);
  Borrarnodo("1 - Turno mañana");
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_TRUE(prueba::Leerbytes(Ruta(prueba::kProfesores1)).empty());
  EXPECT_TRUE(prueba::Leerbytes(Ruta("mat1.dat")).empty());
  EXPECT_TRUE(prueba::Existe(Ruta(prueba::kProfesores1)));
  EXPECT_TRUE(prueba::Existe(Ruta("mat1.dat")));
  EXPECT_FALSE(prueba::Existe(Ruta("tarvelo1.dat")));
  const auto despues = prueba::Instantanea(datos);
  for (const char* n : {"actarde.dat", "mat2.dat", "tarvelo2.dat", "tarvelo3.dat"})
    EXPECT_EQ(despues.at(n), antes.at(n)) << n;
  EXPECT_EQ(despues.count("acnoche.dat"), antes.count("acnoche.dat"));
  EXPECT_EQ(Nodo("1 - Turno mañana")->Count(), 0);
  EXPECT_EQ(f->TreeView1->Selected(), Nodo("1 - Turno mañana"));
  EXPECT_EQ(prueba::Campos(*f).profesores.cantidad, 0);
  EXPECT_EQ(prueba::Campos(*f).asignaturas.cantidad, 0);
  EXPECT_FALSE(prueba::Campos(*f).guardado);
  EXPECT_EQ(Indice(),
            "\xEF\xBB\xBF"
            "1 - Turno mañana\r\n"
            "2 - Turno tarde\r\n"
            "\tRuiz, Eva\r\n"
            "\t\tArte 4º \"C\"\r\n"
            "3 - Turno noche\r\n");
  EXPECT_EQ(Rotas(), std::vector<std::string>{});
  // Again, on files already empty: no message but the question.
  Borrarnodo("1 - Turno mañana");
  EXPECT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(Rotas(), std::vector<std::string>{});
}

// The shift is the one whose node is selected: a node of another shift than
// the form's is refused.
TEST_F(Borrar, UnTurnoQueNoEsElActualSeRechaza) {
  f->TreeView1->Restaurarseleccion(Nodo("2 - Turno tarde"));  // no change event: still shift 1
  const auto antes = prueba::Instantanea(datos);
  dialogos.Responder(Respuesta::si);
  // The pending change ran at once would switch; with none pending it cannot.
  f->Borrarelemento();
  ASSERT_EQ(dialogos.llamadas.size(), 2u);
  prueba::Escuadro(dialogos.llamadas[1], f.get(),
                   u"El elemento seleccionado no pertenece al turno actual.\nVuelva a seleccionarlo en "
                   u"el árbol e inténtelo de nuevo.",
                   u"Borrar", Botones::aceptar, Icono::aviso);
  EXPECT_EQ(prueba::Instantanea(datos), antes);
  EXPECT_EQ(Nodo("2 - Turno tarde")->Count(), 1);
  // A selection whose change is still pending is first made current.
  f->TreeView1->Restaurarseleccion(Nodo("1 - Turno mañana"));
  f->TreeView1->SetSelected(Nodo("2 - Turno tarde"));
  ASSERT_TRUE(f->TreeView1->Cambiopendiente());
  dialogos.llamadas.clear();
  dialogos.Responder(Respuesta::si);
  f->Borrarelemento();
  EXPECT_EQ(prueba::Campos(*f).turno, 2);
  EXPECT_TRUE(prueba::Leerbytes(Ruta("actarde.dat")).empty());
  EXPECT_EQ(prueba::Leerbytes(Ruta(prueba::kProfesores1)), antes.at(prueba::kProfesores1));
}

// The node confirmed is the node deleted. Its shift's teacher file does not
// open, so the pending change of the selection cannot switch to it and puts
// the selection back on the teacher shown before: nothing of his is deleted,
// and the user is told to select again.
TEST_F(Borrar, UnCambioDeTurnoFallidoNoBorraOtroProfesor) {
  Elegir("Núñez, Begoña");
  const auto antes = prueba::Instantanea(datos);
  const auto arbol = Arbol();
  prueba::Accesofallido roto("actarde.dat", prueba::Accesofallido::abrir, EACCES);
  roto.Instalar();
  f->TreeView1->SetSelected(Nodo("Ruiz, Eva"));
  ASSERT_TRUE(f->TreeView1->Cambiopendiente());
  dialogos.llamadas.clear();
  dialogos.Responder(Respuesta::si);
  f->Borrarelemento();
  roto.Quitar();
  ASSERT_EQ(dialogos.llamadas.size(), 3u);  // the question, the failed switch, and
  EXPECT_EQ(dialogos.llamadas[0].cuadro.titulo, u"Borrar");
  EXPECT_NE(dialogos.llamadas[1].cuadro.texto.find(u"Error al intentar abrir el archivo de profesores."),
            std::u16string::npos);
  prueba::Escuadro(dialogos.llamadas[2], f.get(),
                   u"El elemento seleccionado no pertenece al turno actual.\nVuelva a seleccionarlo en "
                   u"el árbol e inténtelo de nuevo.",
                   u"Borrar", Botones::aceptar, Icono::aviso);
  EXPECT_EQ(prueba::Campos(*f).turno, 1);
  EXPECT_EQ(f->TreeView1->Selected(), Nodo("Núñez, Begoña"));
  EXPECT_EQ(prueba::Instantanea(datos), antes);
  EXPECT_EQ(Arbol(), arbol);
  EXPECT_TRUE(prueba::Campos(*f).guardado);
  EXPECT_EQ(Rotas(), std::vector<std::string>{});
}

// A timetable file that cannot be deleted is told once per deletion, however
// many records it blanks: a subject, a teacher with three subjects, a shift.
TEST_F(Borrar, UnTarveloQueNoSePuedeBorrarSeAvisaUnaVez) {
  std::remove(Ruta("tarvelo1.dat").c_str());
  ASSERT_EQ(mkdir(Ruta("tarvelo1.dat").c_str(), 0700), 0);  // a folder with something in it
  prueba::Escribirtexto(Ruta("tarvelo1.dat/dentro"), "x");
  for (const char* nodo : {"Lengua 3º \"A\"", "Núñez, Begoña", "1 - Turno mañana"}) {
    Borrarnodo(nodo);
    ASSERT_EQ(dialogos.llamadas.size(), 2u) << nodo;  // the question and the warning
    // A folder in its place is no file of Tarvelo's: left, and told as such.
    EXPECT_EQ(dialogos.llamadas[1].cuadro.texto,
              tarvelo::kOrdenacionnoesnuestra + tarvelo::Utf8aUtf16(Ruta("tarvelo1.dat")) +
                  u"\nGenere el tarvelo de nuevo antes de consultarlo o imprimirlo.")
        << nodo;
    EXPECT_FALSE(prueba::Campos(*f).guardado);
  }
  EXPECT_TRUE(Asignaturas().empty());
  EXPECT_TRUE(Profesores().empty());
  std::remove(Ruta("tarvelo1.dat/dentro").c_str());
  rmdir(Ruta("tarvelo1.dat").c_str());
}

// Failures of a teacher's deletion at each write: told, and the deletion is
// undone whole (files, tree, timetable, saved flag), whichever of his
// subjects or his own record it failed at: told as the teacher's deletion,
// with the file that failed and why, and that nothing was deleted.
TEST_F(Borrar, FallosAlBorrarUnProfesor) {
  const struct {
    int escritura, sincronizacion;
    const char* archivo;  // the one named
    int quedan;           // of his three subjects, still live
  } casos[] = {
      {1, 0, "mat1.dat", 3},
      {2, 0, "mat1.dat", 3},
      {3, 0, "mat1.dat", 3},
      {4, 0, prueba::kProfesores1, 3},
      // One flush a file: the subjects', then his own.
      {0, 1, "mat1.dat", 3},
      {0, 2, prueba::kProfesores1, 3},
  };
  for (const auto& c : casos) {
    TearDown();
    f.reset();
    SetUp();
    const auto antes = prueba::Instantanea(datos);
    const auto arbol = Arbol();
    prueba::Escriturafallida disco;
    disco.fallarescritura = c.escritura;
    disco.fallarsincronizacion = c.sincronizacion;
    disco.parcial = true;
    Borrarnodocon("Núñez, Begoña", disco);
    ASSERT_EQ(dialogos.llamadas.size(), 2u) << &c - casos;
    prueba::Escuadro(dialogos.llamadas[1], f.get(),
                     u"Ha ocurrido un error que impide eliminar al profesor Núñez, Begoña\n" +
                         tarvelo::Utf8aUtf16(Ruta(c.archivo)) + u"\n" +
                         (c.sincronizacion ? u"Error de entrada/salida." : u"No hay espacio suficiente en el disco.") +
                         u"\nNo se eliminó nada: el profesor y sus asignaturas quedan como estaban.",
                     u"Borrar", Botones::aceptar, Icono::error);
    EXPECT_EQ(int(tarvelo::Asignaturasdelprofesor(Asignaturas(), 1).size()), c.quedan) << &c - casos;
    EXPECT_NE(Profesores()[0].numero, 0);
    EXPECT_EQ(Nodo("Núñez, Begoña")->Count(), c.quedan);
    EXPECT_EQ(prueba::Instantanea(datos), antes) << &c - casos;
    EXPECT_EQ(Arbol(), arbol) << &c - casos;
    EXPECT_TRUE(prueba::Campos(*f).guardado);
    EXPECT_EQ(Rotas(), std::vector<std::string>{}) << &c - casos;
  }
}

// A record file that cannot be read before anything is written (his
// subjects looked for, the bytes each write covers): the same notice, naming
// the file whose read failed.
TEST_F(Borrar, UnaLecturaFallidaAntesDeBorrarNombraSuArchivo) {
  for (const char* archivo : {prueba::kProfesores1, "mat1.dat"}) {
    SCOPED_TRACE(archivo);
    TearDown();
    f.reset();
    SetUp();
    const auto antes = prueba::Instantanea(datos);
    bool hecho = false;
    prueba::Vigilanciacon disco([&](prueba::Llamada& l) {
      const std::string_view nombre(l.nombre);
      if (hecho || (nombre != "read" && nombre != "pread") || !prueba::Rutadedescriptor(l.fd).ends_with(archivo))
        return 0;
      hecho = true;
      return EIO;
    });
    disco.Quitar();
    Borrarnodocon("Núñez, Begoña", disco);
    EXPECT_TRUE(hecho);
    ASSERT_EQ(dialogos.llamadas.size(), 2u);
    prueba::Escuadro(dialogos.llamadas[1], f.get(),
                     u"Ha ocurrido un error que impide eliminar al profesor Núñez, Begoña\n" +
                         tarvelo::Utf8aUtf16(Ruta(archivo)) +
                         u"\nError de entrada/salida.\nNo se eliminó nada: el profesor y sus asignaturas "
                         u"quedan como estaban.",
                     u"Borrar", Botones::aceptar, Icono::error);
    EXPECT_EQ(prueba::Instantanea(datos), antes);
  }
}

// A failure before anything was blanked leaves the tree and the index file
// untouched, a node that names no record (an index made elsewhere) included.
TEST_F(Borrar, UnFalloAntesDeBorrarNadaNoTocaElArbol) {
  f->TreeView1->AddChild(Nodo("Núñez, Begoña"), QStringLiteral("Dibujo 5º \"E\""));
  tarvelo::Guardararbol(*f->TreeView1, Ruta("indice.dat"), tarvelo::Codificacion::utf8);
  const auto antes = prueba::Instantanea(datos);
  const auto arbol = Arbol();
  prueba::Escriturafallida disco;
  disco.fallarescritura = 1;
  Borrarnodocon("Núñez, Begoña", disco);
  ASSERT_EQ(dialogos.llamadas.size(), 2u);
  prueba::Escuadro(dialogos.llamadas[1], f.get(),
                   u"Ha ocurrido un error que impide eliminar al profesor Núñez, Begoña\n" +
                       tarvelo::Utf8aUtf16(Ruta("mat1.dat")) +
                       u"\nNo hay espacio suficiente en el disco.\nNo se eliminó nada: el profesor y sus "
                       u"asignaturas quedan como estaban.",
                   u"Borrar", Botones::aceptar, Icono::error);
  EXPECT_EQ(prueba::Instantanea(datos), antes);
  EXPECT_EQ(Arbol(), arbol);
  EXPECT_TRUE(prueba::Campos(*f).guardado);
}

// A subject of the teacher that the table held no longer (the file has it)
// goes with him: the deletion takes his subjects as the file holds them, so
// his number is never freed while a subject of his is left for the next
// teacher who takes it.
TEST_F(Borrar, UnaAsignaturaQueLaTablaNoTeniaSeBorraConElProfesor) {
  Elegir("Núñez, Begoña");
  tarvelo::Tabladeasignaturas& t = prueba::Campos(*f).asignaturas;
  t.registros.resize(5);  // Química (position 5) left out
  t.cantidad = 5;
  dialogos.llamadas.clear();
  dialogos.Responder(Respuesta::si);
  f->Borrarelemento();
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(Profesores()[0].numero, 0);
  EXPECT_TRUE(tarvelo::Asignaturasdelprofesor(Asignaturas(), 1).empty());
  for (const std::string& linea : Arbol()) EXPECT_EQ(linea.find("Núñez"), std::string::npos) << linea;
  EXPECT_FALSE(prueba::Campos(*f).guardado);
  EXPECT_EQ(Rotas(), std::vector<std::string>{});
}

TEST_F(Borrar, FallosAlBorrarUnaAsignatura) {
  for (int sincronizacion : {0, 1}) {
    prueba::Escriturafallida disco;
    disco.fallarescritura = sincronizacion ? 0 : 1;
    disco.fallarsincronizacion = sincronizacion;
    disco.parcial = true;
    Borrarsincambios("Lengua 3º \"A\"", disco,
                     u"Ha ocurrido un error que impide eliminar las asignaturas correspondientes a este "
                     u"profesor.\n" + tarvelo::Utf8aUtf16(Ruta("mat1.dat")) + u"\n" +
                         (sincronizacion ? u"Error de entrada/salida." : u"No hay espacio suficiente en el disco.") +
                         u"\nSi este error se repitiera, deberá eliminar al profesor y cargar todas sus "
                         u"asignaturas nuevamente.",
                     u"Eliminar asignatura");
  }
}

TEST_F(Borrar, FallosAlBorrarUnTurno) {
  // The subject file cannot be emptied, or the teacher file cannot (its
  // flush fails) and the subject file gets its records back: nothing
  // changes, and the file that failed is named.
  for (bool segundo : {false, true}) {
    prueba::Escriturafallida disco;
    (segundo ? disco.fallarsincronizacion : disco.fallartruncado) = segundo ? 2 : 1;
    Borrarsincambios("1 - Turno mañana", disco,
                     u"Ha ocurrido un error que impide eliminar los datos de este turno.\n" +
                         tarvelo::Utf8aUtf16(Ruta(segundo ? prueba::kProfesores1 : "mat1.dat")) + u"\n" +
                         (segundo ? u"Error de entrada/salida." : u"No hay espacio suficiente en el disco."),
                     u"Eliminar los profesores del Turno");
  }
}

// A deletion the disk lets be neither made nor undone (every write fails
// from the failing one on): the window says so and closes without clearing
// anything, the journal stays, and the next start ends the change from it:
// never committed, it is undone, a teacher with all his subjects or a whole
// shift, timetable and tree too.
TEST_F(Borrar, UnBorradoQueNoSePuedeHacerNiDeshacerDetieneLaVentana) {
  const struct {
    const char* nodo;
    int escritura, sincronizacion;
    const char* archivo;  // the file whose call failed first
    const char16_t* error;
  } casos[] = {
      {"Núñez, Begoña", 3, 0, "mat1.dat", u"No hay espacio suficiente en el disco."},
      {"1 - Turno mañana", 2, 2, prueba::kProfesores1, u"Error de entrada/salida."},
  };
  for (const auto& c : casos) {
    TearDown();
    f.reset();
    SetUp();
    const auto antes = prueba::Instantanea(datos);
    prueba::Escriturafallida disco;
    disco.fallarescritura = c.escritura;
    disco.fallarsincronizacion = c.sincronizacion;
    disco.persistente = true;
    Borrarnodocon(c.nodo, disco);
    // The question, then the one notice that says it all: no second box of
    // the command's own.
    ASSERT_EQ(dialogos.llamadas.size(), 2u) << c.nodo;
    prueba::Escuadro(dialogos.llamadas[1], f.get(),
                     u"La modificación de los profesores y asignaturas no se pudo completar ni deshacer:\n" +
                         tarvelo::Utf8aUtf16(Ruta(c.archivo)) + u"\n" + std::u16string(c.error) +
                         u"\nPara no seguir trabajando sobre datos a medias, Tarvelo se cerrará ahora sin borrar "
                         u"nada. Al iniciarse de nuevo terminará o deshará esa modificación.",
                     u"Tarvelo", Botones::aceptar, Icono::aviso);
    EXPECT_TRUE(f->Conservararchivosdetrabajo()) << c.nodo;
    EXPECT_TRUE(prueba::Existe(Ruta(".tarvelo-diario"))) << c.nodo;
    // The next start, the disk well again: the change never committed, so
    // it is undone without a word and the data are as before it.
    disco.Quitar();
    f.reset();
    dialogos.llamadas.clear();
    f = Crearventanaprincipal({u"tarvelo"});
    f->Establecerprincipal(false);
    EXPECT_TRUE(dialogos.llamadas.empty()) << c.nodo;
    EXPECT_FALSE(prueba::Existe(Ruta(".tarvelo-diario")));
    EXPECT_EQ(prueba::Instantanea(datos), antes) << c.nodo;
  }
}

}  // namespace
