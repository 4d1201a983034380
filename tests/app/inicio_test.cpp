// The program's main form from its start: the first state the user sees,
// the set named on the command line, what a killed run left behind, a bad
// index file and a record file that cannot be read.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

#include "app/arbolindice.h"
#include "app/principal.h"
#include "app/TFEdit.h"
#include "durable/identidad.h"
#include "durable/intercambio.h"
#include "durable/sistema.h"
#include "entry/almacen.h"
#include "platform/arbol.h"
#include "platform/barradeestado.h"
#include "platform/botones.h"
#include "platform/dialogosguionados.h"
#include "platform/listadesplegable.h"
#include "sets/guardar.h"
#include "store/diario.h"
#include "store/errores.h"
#include "store/indice.h"
#include "store/limites.h"
#include "store/motivos.h"
#include "store/ordenacion.h"
#include "store/protegidos.h"
#include "store/reconstruccion.h"
#include "store/tablasderegistros.h"
#include "store/texto.h"
#include "store/version.h"
#include "tests/app/datos.h"
#include "tests/support/accesofallido.h"
#include "tests/support/escriturafallida.h"
#include "tests/support/ordenacionvoraz.h"
#include "tests/support/vigilancia.h"

namespace {

using plataforma::Llamada;
using tarvelo::Lineadeindice;

using prueba::kProfesores1;

const std::vector<Lineadeindice>& kEscuela = prueba::kArboldenunez;

class Inicio : public prueba::ConEntorno {
 protected:
  std::unique_ptr<TFEdit> Arrancar(std::vector<std::u16string> argumentos = {}) {
    argumentos.insert(argumentos.begin(), u"tarvelo");
    std::unique_ptr<TFEdit> f = Crearventanaprincipal(argumentos);
    f->Establecerprincipal(false);  // no application to end in a test
    return f;
  }
  // A school in the data folder: one teacher with two subjects in shift 1.
  void Escuela() {
    datos = prueba::Carpetadedatos();
    prueba::Escribirregistros(datos + kProfesores1,
                              std::vector{prueba::Hacerprofesor(u"Núñez", u"Begoña", 1)});
    prueba::Escribirregistros(
        datos + "mat1.dat", std::vector{prueba::Hacerasignatura(u"Matemática", 1, 1, 3, u"A"),
                                        prueba::Hacerasignatura(u"Señales", 1, 2, 3, u"B")});
    prueba::Escribirtexto(datos + "indice.dat",
                          tarvelo::Textodeindice(kEscuela, tarvelo::Codificacion::utf8));
  }
  plataforma::Dialogosguionados dialogos;
  std::string datos;
};

TEST_F(Inicio, UnInicioNormal) {
  std::unique_ptr<TFEdit> f = Arrancar();
  EXPECT_EQ(tarvelo::Titulodeprograma(), u"Tarvelo " + tarvelo::Versiondeprograma().Versioncorta());
  EXPECT_EQ(f->Caption().toStdU16String(), tarvelo::Titulodeprograma());
  EXPECT_EQ(f->PageControl1->currentIndex(), 0);
  EXPECT_TRUE(f->RadioButton1->isChecked());
  EXPECT_EQ(f->RadioButton1->Tag, 1);
  EXPECT_EQ(f->RadioButton3->Tag, 3);
  EXPECT_EQ(f->ComboBox1->currentIndex(), 1);
  EXPECT_EQ(f->ComboBox1->currentText(), QStringLiteral("Deseable"));
  EXPECT_EQ(f->BitBtn4->toolTip(), QStringLiteral("Inicia la ordenación\ndel turno seleccionado"));
  EXPECT_EQ(prueba::Campos(*f).turno, 1);
  EXPECT_TRUE(prueba::Campos(*f).guardado);
  EXPECT_TRUE(prueba::Campos(*f).archivoconjunto.empty());
  EXPECT_TRUE(prueba::Campos(*f).indicecargado);
  EXPECT_EQ(f->TreeView1->Selected(), nullptr);  // the start selects no node
  EXPECT_EQ(tarvelo::Lineasdelarbol(*f->TreeView1), tarvelo::Nodosdeturnos());
  EXPECT_NE(prueba::Campos(*f).archivoprofesores, -1);
  EXPECT_NE(prueba::Campos(*f).archivoasignaturas, -1);
  EXPECT_EQ(prueba::Campos(*f).directorio, entorno.Datos());
  EXPECT_EQ(prueba::Permisos(entorno.Raiz() + "/datos/Quindeval"), 0700u);
  EXPECT_EQ(prueba::Permisos(entorno.Datos()), 0700u);
  for (const char* nombre : {kProfesores1, "mat1.dat", "indice.dat"})
    EXPECT_EQ(prueba::Permisos(entorno.Datos() + nombre), 0600u) << nombre;
  EXPECT_TRUE(dialogos.llamadas.empty());
}

TEST_F(Inicio, LosControlesLlevanSusNombres) {
  std::unique_ptr<TFEdit> f = Arrancar();
  for (const char* nombre :
       {"MainMenu1", "Archivo1", "N1", "Nuevo1", "Abrir1", "Guardar1", "Guardarcomo1", "Imprimir1",
        "N3", "Salir1", "Cortar1", "Nuevoprofesor1", "Nuevaasignatura1", "N2", "Borrar1", "Ver2",
        "Resumendedatosingresados1", "Ver1", "Tarvelos1", "Generar1", "Ayuda1", "Contenido1",
        "Acercade1", "GroupBox1", "Panel2", "SpeedButton3", "SpeedButton1", "SpeedButton2",
        "Panel4", "RadioButton1", "RadioButton2", "RadioButton3", "Panel1", "TreeView1",
        "Splitter1", "PageControl1", "TabSheet1", "TabSheet2", "TabSheet3", "Label15", "Edit6",
        "Label16", "Edit7", "Button1", "BitBtn3", "Label25", "Label2", "Edit1", "Label3", "Label4",
        "Edit2", "Label5", "Edit3", "Label6", "Edit4", "Label7", "Edit5", "Label8", "ComboBox1",
        "Button2", "Bevel2", "BtnAplicar", "BitBtn2", "BitBtn5", "StaticText2", "BitBtn4",
        "StaticText1", "StatusBar1", "ImageList1"})
    EXPECT_NE(f->FindComponent(QString::fromLatin1(nombre)), nullptr) << nombre;
  for (int n = 1; n <= 54; ++n) {
    ASSERT_NE(f->CheckBox(n), nullptr) << n;
    EXPECT_FALSE(f->CheckBox(n)->isEnabled());
  }
  for (int n = 4; n <= 18; ++n) {
    ASSERT_NE(f->SpeedButton(n), nullptr) << n;
    EXPECT_EQ(f->SpeedButton(n)->Tag, n - 4);
    EXPECT_FALSE(f->SpeedButton(n)->isEnabled());
  }
  EXPECT_EQ(f->SpeedButton(9)->text(), QStringLiteral("Sáb"));
  EXPECT_EQ(f->SpeedButton(18)->text(), QStringLiteral("9ª"));
  EXPECT_EQ(f->Nuevo1->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
  EXPECT_EQ(f->Abrir1->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
  EXPECT_EQ(f->Contenido1->shortcut(), QKeySequence(Qt::Key_F1));
  EXPECT_EQ(f->Salir1->shortcut(), QKeySequence(QStringLiteral("Alt+F4")));
  EXPECT_FALSE(f->Imprimir1->isEnabled());
  EXPECT_TRUE(f->N1->isSeparator());
  EXPECT_EQ(f->PageControl1->tabText(2), QStringLiteral("Tarvelos"));
}

// Build a set "Escuela.tvl" from the school, then empty the data folder.
std::u16string Conjuntodeescuela(const std::string& datos, const std::string& carpeta) {
  std::u16string archivo = tarvelo::Utf8aUtf16(carpeta + "/Escuela.tvl");
  EXPECT_TRUE(tarvelo::Guardarconjuntocomo(datos, archivo).guardado);
  for (const std::string& n : prueba::Archivosde(datos))
    if (n.size() > 4 && n.substr(n.size() - 4) == ".dat") std::remove((datos + n).c_str());
  // The save's note goes too, as the clear at closing takes it.
  std::remove((datos + tarvelo::kNotadeconjunto).c_str());
  return archivo;
}

TEST_F(Inicio, ElConjuntoDeLaLineaDeOrdenes) {
  Escuela();
  std::u16string archivo = Conjuntodeescuela(datos, entorno.Raiz());
  std::unique_ptr<TFEdit> f = Arrancar({archivo});
  EXPECT_EQ(f->Caption().toStdU16String(), tarvelo::Titulodeprograma() + u" - Escuela");
  EXPECT_EQ(prueba::Campos(*f).archivoconjunto, tarvelo::Convertiracadena(archivo));
  EXPECT_TRUE(prueba::Campos(*f).guardado);
  EXPECT_EQ(prueba::Campos(*f).profesores.cantidad, 1);
  EXPECT_EQ(prueba::Campos(*f).asignaturas.cantidad, 2);
  EXPECT_EQ(tarvelo::Lineasdelarbol(*f->TreeView1), kEscuela);
  EXPECT_TRUE(dialogos.llamadas.empty());
  // Closing it at once asks nothing.
  f->show();
  f->close();
  EXPECT_TRUE(dialogos.llamadas.empty());
  EXPECT_FALSE(f->isVisible());
}

TEST_F(Inicio, DosArgumentosNoAbrenNada) {
  Escuela();
  std::u16string archivo = Conjuntodeescuela(datos, entorno.Raiz());
  std::unique_ptr<TFEdit> f = Arrancar({archivo, archivo});
  EXPECT_EQ(f->Caption().toStdU16String(), tarvelo::Titulodeprograma());
  EXPECT_EQ(prueba::Campos(*f).profesores.cantidad, 0);
  EXPECT_TRUE(dialogos.llamadas.empty());
}

TEST_F(Inicio, UnConjuntoQueNoExisteSeInformaYSigueSinTitulo) {
  std::unique_ptr<TFEdit> f = Arrancar({tarvelo::Utf8aUtf16(entorno.Raiz() + "/no.tvl")});
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(dialogos.llamadas[0].tipo, Llamada::mostrarmensaje);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.texto.rfind(
                u"Ha ocurrido un error al intentar abrir el archivo de datos.\n", 0),
            0u);
  EXPECT_EQ(f->Caption().toStdU16String(), tarvelo::Titulodeprograma());
  EXPECT_TRUE(prueba::Campos(*f).archivoconjunto.empty());
  EXPECT_TRUE(prueba::Campos(*f).guardado);  // nothing was left in the data folder
}

TEST_F(Inicio, LoQueDejoUnaEjecucionInterrumpidaQuedaSinGuardar) {
  Escuela();
  std::unique_ptr<TFEdit> f = Arrancar();
  EXPECT_FALSE(prueba::Campos(*f).guardado);
  EXPECT_EQ(prueba::Campos(*f).profesores.cantidad, 1);
  EXPECT_EQ(tarvelo::Lineasdelarbol(*f->TreeView1), kEscuela);
  // So closing asks, and Cancel keeps everything.
  dialogos.Responder(plataforma::Respuesta::cancelar);
  f->show();
  f->close();
  EXPECT_TRUE(f->isVisible());
  EXPECT_TRUE(prueba::Existe(datos + kProfesores1));
}

// Records left by a killed run and a set named on the command line: the
// user is asked, as "Abrir" asks, before the set replaces them.
TEST_F(Inicio, RestosYUnConjuntoEnLaLineaDeOrdenesPreguntanAntesDeAbrir) {
  struct Caso {
    const char* que;
    plataforma::Respuestaguionada respuesta;
    std::optional<std::string> guardaren;  // the save dialog's answer, after a Yes
    bool abierto;                          // the named set is the current one afterwards
  };
  using plataforma::Salida;
  const Caso casos[] = {
      {"No: se abre el conjunto", {Salida::boton, plataforma::Respuesta::no}, std::nullopt, true},
      {"Sí: se guardan los restos y se abre", {Salida::boton, plataforma::Respuesta::si}, "Restos.tvl", true},
      {"Sí y guardado cancelado", {Salida::boton, plataforma::Respuesta::si}, std::nullopt, false},
      {"cuadro cerrado sin respuesta", {Salida::boton, plataforma::Respuesta::ninguna}, std::nullopt, false},
      {"Escape", {Salida::escape}, std::nullopt, false},
      {"botón de cierre del cuadro", {Salida::cierre}, std::nullopt, false},
  };
  Escuela();
  const std::u16string archivo = Conjuntodeescuela(datos, entorno.Raiz());
  const auto restos = std::vector{prueba::Hacerprofesor(u"Ríos", u"Luis", 1),
                                  prueba::Hacerprofesor(u"Paz", u"Eva", 2)};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    for (const std::string& n : prueba::Archivosde(datos)) std::remove((datos + n).c_str());
    prueba::Escribirregistros(datos + kProfesores1, restos);
    const auto bytesderestos = prueba::Leerbytes(datos + kProfesores1);
    const std::string guardado = entorno.Raiz() + "/Restos.tvl";
    std::remove(guardado.c_str());
    dialogos.llamadas.clear();
    dialogos.respuestas.push_back(c.respuesta);
    if (c.respuesta.respuesta == plataforma::Respuesta::si)
      dialogos.Elegirarchivo(c.guardaren ? std::optional(entorno.Raiz() + "/" + *c.guardaren)
                                         : std::nullopt);

    std::unique_ptr<TFEdit> f = Arrancar({archivo});
    ASSERT_FALSE(dialogos.llamadas.empty());
    const plataforma::Cuadrodemensaje& pregunta = dialogos.llamadas[0].cuadro;
    EXPECT_EQ(dialogos.llamadas[0].tipo, Llamada::mensaje);
    EXPECT_EQ(pregunta.titulo, u"Abrir");
    EXPECT_EQ(pregunta.texto, u"Ha habido cambios en el conjunto actual; ¿desea conservarlos?\n"
                              u"(Pulse \"Sí\" para guardar)");
    if (c.abierto) {
      EXPECT_EQ(f->Caption().toStdU16String(), tarvelo::Titulodeprograma() + u" - Escuela");
      EXPECT_EQ(prueba::Campos(*f).archivoconjunto, tarvelo::Convertiracadena(archivo));
      EXPECT_TRUE(prueba::Campos(*f).guardado);
      EXPECT_EQ(prueba::Campos(*f).profesores.cantidad, 1);
      EXPECT_EQ(tarvelo::Lineasdelarbol(*f->TreeView1), kEscuela);
    } else {
      EXPECT_EQ(f->Caption().toStdU16String(), tarvelo::Titulodeprograma());
      EXPECT_FALSE(prueba::Campos(*f).guardado);
      EXPECT_EQ(prueba::Campos(*f).profesores.cantidad, 2);
      EXPECT_EQ(prueba::Leerbytes(datos + kProfesores1), bytesderestos);
    }
    if (c.guardaren) {
      // The leftovers are in the file the user chose.
      auto bytes = prueba::Leerbytes(guardado);
      EXPECT_NE(std::search(bytes.begin(), bytes.end(), bytesderestos.begin(), bytesderestos.end()),
                bytes.end());
    } else {
      EXPECT_FALSE(prueba::Existe(guardado));
    }
  }
}

TEST_F(Inicio, UnConjuntoQueNoAbreConRestosLosDejaSinGuardar) {
  Escuela();
  dialogos.Responder(plataforma::Respuesta::no);
  std::unique_ptr<TFEdit> f = Arrancar({tarvelo::Utf8aUtf16(entorno.Raiz() + "/no.tvl")});
  ASSERT_EQ(dialogos.llamadas.size(), 2u);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.titulo, u"Abrir");
  EXPECT_EQ(dialogos.llamadas[1].cuadro.texto.rfind(
                u"Ha ocurrido un error al intentar abrir el archivo de datos.\n", 0),
            0u);
  EXPECT_FALSE(prueba::Campos(*f).guardado);
  EXPECT_EQ(prueba::Campos(*f).profesores.cantidad, 1);
}

TEST_F(Inicio, LosArchivosQueQuedaronApartadosVuelvenAlIniciar) {
  datos = prueba::Carpetadedatos();
  const std::string apartado = datos + ".tarvelo-apartado-abc123/";
  ASSERT_EQ(mkdir(apartado.c_str(), 0700), 0);
  prueba::Escribirregistros(apartado + "mat1.dat",
                            std::vector{prueba::Hacerasignatura(u"Física", 1, 1, 1, u"A")});
  std::unique_ptr<TFEdit> f = Arrancar();
  EXPECT_EQ(prueba::Campos(*f).asignaturas.cantidad, 1);
  EXPECT_FALSE(prueba::Campos(*f).guardado);
  EXPECT_FALSE(prueba::Existe(apartado));
}

TEST_F(Inicio, ArchivosDeRegistrosVaciosNoSonRestos) {
  datos = prueba::Carpetadedatos();
  prueba::Escribirtexto(datos + "actarde.dat", "");
  EXPECT_FALSE(tarvelo::Hayregistrosdetrabajo(datos).hay);
  EXPECT_EQ(tarvelo::Hayregistrosdetrabajo(datos).error, 0);
  EXPECT_TRUE(prueba::Campos(*Arrancar()).guardado);
  prueba::Escribirtexto(datos + "mat3.dat", "x");
  EXPECT_TRUE(tarvelo::Hayregistrosdetrabajo(datos).hay);
  EXPECT_FALSE(prueba::Campos(*Arrancar()).guardado);
}

TEST_F(Inicio, UnIndiceMalformadoSeInformaYSeReconstruye) {
  Escuela();
  prueba::Escribirtexto(datos + "indice.dat", "\xEF\xBB\xBF" "A\r\n\t\t\tB\r\n");
  std::unique_ptr<TFEdit> f = Arrancar();
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  const plataforma::Cuadrodemensaje& c = dialogos.llamadas[0].cuadro;
  EXPECT_EQ(c.texto,
            u"No se pudo leer el índice de profesores y asignaturas (\"indice.dat\"):\nEl archivo "
            u"de índice está dañado: la línea 2 tiene un nivel no válido.\n\nSe reconstruirá a "
            u"partir de los archivos de profesores y asignaturas.");
  EXPECT_EQ(c.titulo, u"Tarvelo");
  EXPECT_EQ(c.icono, plataforma::Icono::aviso);
  EXPECT_EQ(c.propietario, f.get());
  EXPECT_EQ(tarvelo::Lineasdelarbol(*f->TreeView1), kEscuela);
  EXPECT_TRUE(prueba::Campos(*f).indicecargado);
  EXPECT_FALSE(prueba::Campos(*f).guardado);  // the repaired tree is kept only by a save
  for (plataforma::Nodo* n : f->TreeView1->Nodos())
    EXPECT_EQ(n->ImageIndex(), tarvelo::Imagendenivel(n->Level()));
  // The file now holds the rebuilt tree: the next start says nothing.
  EXPECT_EQ(tarvelo::Leerarchivodeindice(datos + "indice.dat").lineas, kEscuela);
  Arrancar();
  EXPECT_EQ(dialogos.llamadas.size(), 1u);
}

TEST_F(Inicio, ElIndiceSeReconstruyeDeLosTresTurnos) {
  datos = prueba::Carpetadedatos();
  prueba::Escribirregistros(datos + kProfesores1,
                            std::vector{tarvelo::Profesor(), prueba::Hacerprofesor(u"Pérez", u"Ana", 2)});
  prueba::Escribirregistros(
      datos + "mat1.dat",
      std::vector{prueba::Hacerasignatura(u"Física", 2, 1, 1, u"C"), tarvelo::Asignatura(),
                  prueba::Hacerasignatura(u"Huérfana", 9, 1, 1, u"A"),
                  prueba::Hacerasignatura(u"Dos\nlíneas", 2, 2, 2, u"1")});
  prueba::Escribirregistros(datos + "acnoche.dat", std::vector{prueba::Hacerprofesor(u"Ríos", u"Luis", 1)});
  const std::vector<Lineadeindice> esperado = {
      {0, u"1 - Turno mañana"}, {1, u"Pérez, Ana"},      {2, u"Física 1º \"C\""},
      {2, u"Dos líneas 2º \"1\""}, {0, u"2 - Turno tarde"}, {0, u"3 - Turno noche"},
      {1, u"Ríos, Luis"}};
  EXPECT_EQ(tarvelo::Indicedesderegistros(datos), esperado);
}

TEST_F(Inicio, UnRegistroQueNoSeLeeTerminaElInicioSinBorrarNada) {
  Escuela();
  // The teacher file ends half-way through its one record while it is read.
  prueba::Accesofallido corto(kProfesores1, prueba::Accesofallido::corta, 0, 60);
  corto.Instalar();
  const auto arrancar = [&] {
    auto f = std::make_unique<TFEdit>();
    prueba::Arrancarcon(*f, corto, {u"tarvelo"});
    return f;
  };
  std::vector<std::string> antes = prueba::Archivosde(datos);
  // The side's text, the file and why (it ended: no system error), and that
  // the window closes keeping the files.
  const std::u16string Lectura = tarvelo::Mensajedelectura(tarvelo::kLecturaprofesores, datos + kProfesores1, 0);
  try {
    arrancar();
    ADD_FAILURE() << "the start went on";
  } catch (const tarvelo::Error& e) {
    EXPECT_EQ(e.Texto(), Lectura);
    EXPECT_EQ(e.Comosemuestra(), tarvelo::Error::Forma::mostrada);
  }
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.texto, Lectura);
  EXPECT_EQ(prueba::Archivosde(datos), antes);
  EXPECT_EQ(prueba::Leerbytes(datos + "mat1.dat").size(), 2 * sizeof(tarvelo::Asignatura));
  // The program's start ends with 1 and the reason in the log.
  EXPECT_EQ(Ejecutarprincipal([&] {
              arrancar();
              return 0;
            }),
            1);
  EXPECT_EQ(dialogos.llamadas.size(), 2u);  // the read message only, no second box
  auto log = prueba::Leerbytes(datos + "Tarvelo_Log.log");
  std::string texto(log.begin(), log.end());
  EXPECT_NE(texto.find(" - Error durante la lectura del archivo con los datos de los profesores"),
            std::string::npos);
}

// A record file of more records than a shift can have (store/limites.h; a
// sparse file: it takes no room on the disk) is refused by name and size:
// no start could ever read it, so it blocks its shift only, the start's
// shift as any other (tests/app/reconciliacion_test.cpp): the start goes on
// and tells it, every start the same, and nothing in the data folder is
// touched.
TEST_F(Inicio, UnArchivoDeRegistrosMayorQueUnTurnoSeNombraConSuTamano) {
  Escuela();
  const std::uint64_t tamano = std::uint64_t(tarvelo::kMaximoderegistros + 1) * sizeof(tarvelo::Profesor);
  const std::string ruta = datos + kProfesores1;
  ASSERT_EQ(truncate(ruta.c_str(), off_t(tamano)), 0);
  const std::u16string esperado =
      prueba::Avisodeunilegible(ruta, u"Ocupa 17.242.324 bytes, más de los 17.242.323 que puede ocupar: "
                                      u"ningún turno tiene tantos datos.");
  const auto antes = prueba::Archivosde(datos);
  for (int inicio = 0; inicio < 2; ++inicio) {
    dialogos.llamadas.clear();
    std::unique_ptr<TFEdit> bloqueado = Arrancar();
    ASSERT_EQ(dialogos.llamadas.size(), 1u);
    EXPECT_EQ(dialogos.llamadas[0].cuadro.texto, esperado);
    EXPECT_EQ(prueba::Campos(*bloqueado).archivoprofesores, -1);
    EXPECT_EQ(prueba::Campos(*bloqueado).turno, 1);
    prueba::Campos(*bloqueado).guardado = true;
  }
  EXPECT_EQ(prueba::Archivosde(datos), antes);
  int error = 0;
  EXPECT_EQ(tarvelo::Tamanodearchivo(ruta, error), std::int64_t(tamano));

  // The most records a shift can have: the start reads them as any file's,
  // the school's teacher first, free slots after him.
  ASSERT_EQ(truncate(ruta.c_str(), off_t(tarvelo::kMaximoderegistros * sizeof(tarvelo::Profesor))), 0);
  dialogos.llamadas.clear();
  std::unique_ptr<TFEdit> f = Arrancar();
  EXPECT_EQ(prueba::Campos(*f).profesores.cantidad, tarvelo::kMaximoderegistros);
  EXPECT_TRUE(dialogos.llamadas.empty());
}



// --- A change or a swap a killed run left ------------------------------------

class Pendiente : public Inicio {
 protected:
  // The deletion of Núñez with his two subjects, written down, its first
  // write made (the run was killed after it): the journal left behind. With
  // `confirmada`, every write made and the change committed.
  void Bajacortada(bool confirmada = false) {
    Escuela();
    // A timetable true of the two subjects (as a start keeps no other), their
    // records given the periods it places them in.
    std::vector<tarvelo::Asignatura> registros = {prueba::Hacerasignatura(u"Matemática", 1, 1, 3, u"A"),
                                                  prueba::Hacerasignatura(u"Señales", 1, 2, 3, u"B")};
    std::vector<std::int32_t> celdas(2 * tarvelo::kCeldas, tarvelo::kCeldalibre);
    celdas[0] = celdas[1] = 0;
    celdas[tarvelo::kCeldas + 2] = celdas[tarvelo::kCeldas + 3] = 1;
    prueba::Ajustaraordenacion(registros, celdas);
    prueba::Escribirregistros(datos + "mat1.dat", registros);
    const int asignaturas = open((datos + "mat1.dat").c_str(), O_RDWR | O_CLOEXEC);
    const int profesores = open((datos + kProfesores1).c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(asignaturas, 0);
    ASSERT_GE(profesores, 0);
    tarvelo::Cambioderegistros c;
    c.turno = 1;
    c.escrituras.resize(3);
    ASSERT_EQ(tarvelo::Prepararblancodeasignatura({"mat1.dat", asignaturas}, 0, c.escrituras[0]), 0);
    ASSERT_EQ(tarvelo::Prepararblancodeasignatura({"mat1.dat", asignaturas}, 1, c.escrituras[1]), 0);
    ASSERT_EQ(tarvelo::Prepararblancodeprofesor({kProfesores1, profesores}, 0, c.escrituras[2]), 0);
    c.descartarordenacion = true;
    c.indice = tarvelo::Textodeindice({{0, u"1 - Turno mañana"}, {0, u"2 - Turno tarde"}, {0, u"3 - Turno noche"}},
                                      tarvelo::Codificacion::utf8);
    prueba::Escribirregistros(datos + "tarvelo1.dat", celdas);
    antes = prueba::Instantanea(datos);
    // The timetable the change found is in its journal: the one a start that
    // finishes it deletes.
    const std::string diario = prueba::Diariode(datos, c, confirmada);
    for (std::size_t k = 0; k < (confirmada ? c.escrituras.size() : 1); ++k)
      ASSERT_EQ(prueba::Aplicarescritura(c.escrituras[k].archivo == kProfesores1 ? profesores : asignaturas, c.escrituras[k]), 0);
    prueba::Escribirtexto(datos + tarvelo::kArchivodiario, diario);
    close(asignaturas);
    close(profesores);
  }
  std::map<std::string, std::vector<unsigned char>> antes;
};

// Never committed: undone without a word, as if the user had not asked for
// it; the start shows the teacher with both his subjects, the timetable and
// the tree as they were.
TEST_F(Pendiente, UnCambioSinConfirmarSeDeshaceSinAvisar) {
  Bajacortada();
  std::unique_ptr<TFEdit> f = Arrancar();
  EXPECT_TRUE(dialogos.llamadas.empty());
  EXPECT_EQ(prueba::Instantanea(datos), antes);
  EXPECT_EQ(tarvelo::Lineasdelarbol(*f->TreeView1), kEscuela);
}

// Committed: finished without a word. The start shows the teacher gone with
// both his subjects, the timetable gone, the tree without him.
TEST_F(Pendiente, UnCambioConfirmadoSeTerminaSinAvisar) {
  Bajacortada(true);
  std::unique_ptr<TFEdit> f = Arrancar();
  EXPECT_TRUE(dialogos.llamadas.empty());
  EXPECT_TRUE(tarvelo::Asignaturasdelprofesor(prueba::Campos(*f).asignaturas.registros, 1).empty());
  EXPECT_EQ(prueba::Campos(*f).profesores.registros[0].numero, 0);
  EXPECT_EQ(tarvelo::Lineasdelarbol(*f->TreeView1), tarvelo::Nodosdeturnos());
  EXPECT_FALSE(prueba::Existe(datos + "tarvelo1.dat"));
  EXPECT_FALSE(prueba::Existe(datos + tarvelo::kArchivodiario));
}

// Committed, but the timetable it voids cannot be deleted: the change is
// finished all the same, and the start says which timetable no longer fits
// its records, with the cause.
TEST_F(Pendiente, UnTarveloQueNoSePuedeBorrarAlTerminarSeDice) {
  Bajacortada(true);
  const std::string ordenacion = datos + "tarvelo1.dat";
  std::unique_ptr<TFEdit> f;
  {
    prueba::Vigilanciacon ocupado([&](tarvelo::sistema::Llamada& l) {
      return std::string_view(l.nombre) == "unlink" && l.ruta == ordenacion ? EBUSY : 0;
    });
    f = Arrancar();
  }
  ASSERT_GE(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.texto,
            u"No se pudo borrar el tarvelo anterior de este turno, que ya no corresponde a sus datos:\n" +
                tarvelo::Utf8aUtf16(ordenacion) +
                u"\nEl recurso está ocupado.\nGenere el tarvelo de nuevo antes de consultarlo o imprimirlo.");
  EXPECT_EQ(prueba::Campos(*f).profesores.registros[0].numero, 0);
  EXPECT_TRUE(prueba::Existe(ordenacion));
  EXPECT_FALSE(prueba::Existe(datos + tarvelo::kArchivodiario));
}

// Not committed, its first write made, and the set's identity fails to open
// with a code a folder or a link could give (EINVAL, ELOOP, EISDIR): that
// says nothing of whose journal it is. The start stops naming the identity
// and keeps everything; it is never taken for another set's journal, set
// aside with the change half made. The next start undoes the change.
TEST_F(Pendiente, UnaIdentidadQueNoAbreDetieneElInicioSinDejarElCambioAMedias) {
  for (int codigo : {EINVAL, ELOOP, EISDIR}) {
    SCOPED_TRACE(codigo);
    Bajacortada();
    const std::string identidad = datos + tarvelo::kIdentidaddeconjunto;
    const auto amedias = prueba::Instantaneasinseguir(datos);
    dialogos.llamadas.clear();
    prueba::Vigilanciacon disco([&](tarvelo::sistema::Llamada& l) {
      return std::string_view(l.nombre) == "open" && l.ruta && identidad == l.ruta ? codigo : 0;
    });
    try {
      auto f = std::make_unique<TFEdit>();
      prueba::Arrancarcon(*f, disco, {u"tarvelo"});
      ADD_FAILURE() << "the start went on";
    } catch (const tarvelo::Error& e) {
      EXPECT_EQ(e.Comosemuestra(), tarvelo::Error::Forma::mostrada);
      EXPECT_EQ(e.Texto(), u"La última modificación de los profesores y asignaturas se interrumpió y no se pudo "
                           u"leer su registro o sus archivos:\n" +
                               tarvelo::Utf8aUtf16(identidad) + u"\n" + tarvelo::Textodeultimoerror(codigo) +
                               u"\nTarvelo volverá a intentarlo la próxima vez que se inicie.");
    }
    disco.Quitar();
    ASSERT_EQ(dialogos.llamadas.size(), 1u);
    EXPECT_EQ(prueba::Instantaneasinseguir(datos), amedias);
    dialogos.llamadas.clear();
    std::unique_ptr<TFEdit> f = Arrancar();
    EXPECT_TRUE(dialogos.llamadas.empty());
    EXPECT_EQ(prueba::Instantanea(datos), antes);
    EXPECT_EQ(tarvelo::Lineasdelarbol(*f->TreeView1), kEscuela);
    prueba::Campos(*f).guardado = true;
  }
}

// Committed, and the timetable it voids is a symbolic link by now: no file
// of Tarvelo's, so it stays (and the file it leads to), and the start says
// so, with no cause of a failure: nothing failed.
TEST_F(Pendiente, UnTarveloQueEsUnVinculoNoSeBorraYSeDiceQueNoEsDeTarvelo) {
  Bajacortada(true);
  const std::string ordenacion = datos + "tarvelo1.dat";
  const std::string fuera = entorno.Raiz() + "/otro-tarvelo.dat";
  prueba::Escribirtexto(fuera, "de otro");
  std::remove(ordenacion.c_str());
  ASSERT_EQ(symlink(fuera.c_str(), ordenacion.c_str()), 0);
  std::unique_ptr<TFEdit> f = Arrancar();
  ASSERT_GE(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.texto,
            u"El tarvelo anterior de este turno ya no corresponde a sus datos y ya no se usa. No se borró porque "
            u"en su lugar hay un vínculo simbólico, una carpeta u otra entrada que no es un archivo de Tarvelo, "
            u"y no corresponde a Tarvelo borrarla:\n" +
                tarvelo::Utf8aUtf16(ordenacion) + u"\nGenere el tarvelo de nuevo antes de consultarlo o imprimirlo.");
  EXPECT_EQ(prueba::Campos(*f).profesores.registros[0].numero, 0);
  struct stat st;
  ASSERT_EQ(lstat(ordenacion.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  const std::vector<unsigned char> bytes = prueba::Leerbytes(fuera);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "de otro");
  EXPECT_FALSE(prueba::Existe(datos + tarvelo::kArchivodiario));
  std::remove(ordenacion.c_str());
  std::remove(fuera.c_str());
}

// A disk that refuses the undoing: the start stops, keeps every file and the
// journal, and the next one ends it; so for a committed change that cannot
// be redone.
class Pendienteenundiscoroto : public Pendiente, public ::testing::WithParamInterface<bool> {};

TEST_P(Pendienteenundiscoroto, UnCambioQueNoSePuedeTerminarNiDeshacerDetieneElInicio) {
  Bajacortada(GetParam());
  const std::vector<std::string> archivos = prueba::Archivosde(datos);
  prueba::Escriturafallida disco;
  disco.Instalar();
  disco.fallarescritura = 1;
  disco.persistente = true;
  try {
    auto f = std::make_unique<TFEdit>();
    prueba::Arrancarcon(*f, disco, {u"tarvelo"});
    ADD_FAILURE() << "the start went on";
  } catch (const tarvelo::Error& e) {
    EXPECT_EQ(e.Comosemuestra(), tarvelo::Error::Forma::mostrada);
    // The file it failed on is named: the first the redo writes, or the
    // last the undo writes back.
    EXPECT_EQ(e.Texto(),
              u"La última modificación de los profesores y asignaturas se interrumpió y no se pudo completar "
              u"ni deshacer:\n" +
                  tarvelo::Utf8aUtf16(datos + (GetParam() ? "mat1.dat" : kProfesores1)) +
                  u"\nNo hay espacio suficiente en el disco.\nTarvelo volverá a intentarlo la próxima "
                  u"vez que se inicie.");
  }
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(prueba::Archivosde(datos), archivos);
  disco.Quitar();
  dialogos.llamadas.clear();
  std::unique_ptr<TFEdit> f = Arrancar();
  EXPECT_TRUE(dialogos.llamadas.empty());
  EXPECT_EQ(tarvelo::Lineasdelarbol(*f->TreeView1), GetParam() ? tarvelo::Nodosdeturnos() : kEscuela);
  EXPECT_FALSE(prueba::Existe(datos + tarvelo::kArchivodiario));
}

INSTANTIATE_TEST_SUITE_P(Confirmado, Pendienteenundiscoroto, ::testing::Bool());

// A journal that fits the files in no way (a record file of a size no state
// of the change has) is never deleted: set aside with a word naming where,
// nothing written to the records, every timetable voided, and the set
// counts as unsaved.
TEST_F(Pendiente, UnDiarioQueNoEsDeEstosArchivosSeAparta) {
  Bajacortada();
  prueba::Escribirregistros(datos + kProfesores1, std::vector{prueba::Hacerprofesor(u"Otro", u"Ana", 1),
                                                              prueba::Hacerprofesor(u"Gil", u"Eva", 2)});
  const auto ahora = prueba::Instantanea(datos);
  std::unique_ptr<TFEdit> f = Arrancar();
  ASSERT_GE(dialogos.llamadas.size(), 1u);
  const std::string apartado = datos + tarvelo::kPrefijodiarioapartado + "1";
  EXPECT_EQ(dialogos.llamadas[0].cuadro.texto,
            u"Se encontró el registro de una modificación de los profesores y asignaturas que se interrumpió, pero "
            u"no corresponde a sus archivos. No se borró: se apartó en\n" +
                tarvelo::Utf8aUtf16(apartado) +
                u"\nLos archivos de profesores y asignaturas pueden tener sólo una parte de esa modificación: "
                u"revíselos antes de guardar el conjunto. Los tarvelos generados antes se descartaron.");
  EXPECT_EQ(prueba::Leerbytes(datos + "mat1.dat"), ahora.at("mat1.dat"));
  EXPECT_EQ(prueba::Leerbytes(datos + kProfesores1), ahora.at(kProfesores1));
  EXPECT_EQ(prueba::Leerbytes(apartado), ahora.at(tarvelo::kArchivodiario));
  EXPECT_FALSE(prueba::Existe(datos + tarvelo::kArchivodiario));
  EXPECT_FALSE(prueba::Existe(datos + "tarvelo1.dat"));
  EXPECT_FALSE(prueba::Campos(*f).guardado);
}

// A journal larger than any change of records within their limits can
// write (here our own, its tail grown without a byte on the disk to far
// past that bound): none of ours, so it is set aside without a byte of it
// read, told with its size, the records left as they are and every
// timetable voided, as a damaged one.
TEST_F(Pendiente, UnDiarioMayorQueCualquierCambioSeApartaSinLeerlo) {
  Bajacortada();
  const auto ahora = prueba::Instantanea(datos);
  const std::string ruta = datos + tarvelo::kArchivodiario;
  const std::uint64_t tamano = tarvelo::Largomaximodecambio() + 1;
  ASSERT_EQ(truncate(ruta.c_str(), off_t(tamano)), 0);
  // Every read the start makes of the journal, by the descriptors opened on it.
  std::set<int> descriptores;
  std::uint64_t leidos = 0;
  prueba::Vigilanciacon vigilancia({}, [&](const prueba::Llamada& l) {
    const std::string nombre = l.nombre;
    if (nombre == "open" && l.ruta && std::string(l.ruta) == ruta && l.resultado >= 0) descriptores.insert(int(l.resultado));
    if ((nombre == "read" || nombre == "pread") && descriptores.count(l.fd)) leidos += l.cantidad;
    if (nombre == "close") descriptores.erase(l.fd);
  });
  std::unique_ptr<TFEdit> f = Arrancar();
  vigilancia.Quitar();
  EXPECT_EQ(leidos, 0u);
  const std::string apartado = datos + tarvelo::kPrefijodiarioapartado + "1";
  ASSERT_GE(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.texto,
            u"Se encontró el registro de una modificación de los profesores y asignaturas que se interrumpió, pero "
            u"ocupa " + tarvelo::Textodebytes(tamano) +
                u" bytes, más de lo que puede ocupar cualquier modificación de sus archivos: no es de Tarvelo y no "
                u"se leyó. No se borró: se apartó en\n" +
                tarvelo::Utf8aUtf16(apartado) +
                u"\nLos archivos de profesores y asignaturas pueden tener sólo una parte de esa modificación: "
                u"revíselos antes de guardar el conjunto. Los tarvelos generados antes se descartaron.");
  struct stat st;
  ASSERT_EQ(stat(apartado.c_str(), &st), 0);
  EXPECT_EQ(std::uint64_t(st.st_size), tamano);
  EXPECT_FALSE(prueba::Existe(ruta));
  EXPECT_EQ(prueba::Leerbytes(datos + "mat1.dat"), ahora.at("mat1.dat"));
  EXPECT_EQ(prueba::Leerbytes(datos + kProfesores1), ahora.at(kProfesores1));
  EXPECT_FALSE(prueba::Existe(datos + "tarvelo1.dat"));
  EXPECT_FALSE(prueba::Campos(*f).guardado);
}

// A damaged journal over records that hold nothing (a whole shift emptied,
// its journal damaged by the disk): only the journal says the set changed,
// since no record is left to say it. Set aside and told, it leaves the set
// unsaved, so that closing asks before the working files go; so does one
// that is not even a file.
TEST_F(Pendiente, UnDiarioDanadoDejaElConjuntoSinGuardar) {
  for (bool carpeta : {false, true}) {
    datos = prueba::Carpetadedatos();
    for (const std::string& n : prueba::Archivosde(datos)) std::filesystem::remove_all(datos + n);
    prueba::Escribirtexto(datos + kProfesores1, "");
    prueba::Escribirtexto(datos + "mat1.dat", "");
    prueba::Escribirtexto(datos + "indice.dat",
                          tarvelo::Textodeindice(tarvelo::Nodosdeturnos(), tarvelo::Codificacion::utf8));
    // Without the journal the start counts the set as saved.
    dialogos.llamadas.clear();
    ASSERT_TRUE(prueba::Campos(*Arrancar()).guardado) << carpeta;
    if (carpeta)
      ASSERT_EQ(mkdir((datos + tarvelo::kArchivodiario).c_str(), 0700), 0);
    else
      prueba::Escribirtexto(datos + tarvelo::kArchivodiario, "TVDIARIO y nada más");
    dialogos.llamadas.clear();
    std::unique_ptr<TFEdit> f = Arrancar();
    ASSERT_EQ(dialogos.llamadas.size(), 1u) << carpeta;
    EXPECT_TRUE(dialogos.llamadas[0].cuadro.texto.starts_with(
        u"Se encontró dañado el registro de una modificación de los profesores y asignaturas que se "
        u"interrumpió. No se borró: se apartó en\n" +
        tarvelo::Utf8aUtf16(datos + tarvelo::kPrefijodiarioapartado + "1")))
        << carpeta;
    EXPECT_TRUE(prueba::Existe(datos + tarvelo::kPrefijodiarioapartado + "1")) << carpeta;
    EXPECT_FALSE(prueba::Campos(*f).guardado) << carpeta;
  }
}

// A swap the start cannot end (every move refused): told with the folder
// that holds the files, and the start stops; the next one ends it.
TEST_F(Pendiente, UnIntercambioQueNoSePuedeTerminarDetieneElInicio) {
  Escuela();
  const std::string apartado = datos + ".tarvelo-apartado-abc123/";
  ASSERT_EQ(mkdir(apartado.c_str(), 0700), 0);
  ASSERT_EQ(rename((datos + "mat1.dat").c_str(), (apartado + "mat1.dat").c_str()), 0);
  // The mark of a clear (no new files) that had moved mat1.dat aside: it
  // names every file of the set it found.
  std::string marca = "tarvelo-intercambio 2\n.tarvelo-apartado-abc123\n\n\nmat1.dat\n";
  for (const std::string& n : prueba::Archivosde(datos))
    if (n.ends_with(".dat")) marca += n + "\n";
  prueba::Escribirtexto(datos + tarvelo::kMarcadeintercambio, marca);
  auto ocupado = std::make_unique<prueba::Vigilanciacon>([](tarvelo::sistema::Llamada& llamada) {
    const std::string_view l = llamada.nombre;
    return l == "rename" || l == "renameat2" || l == "unlink" || l == "rmdir" ? EBUSY : 0;
  });
  try {
    Arrancar();
    ADD_FAILURE() << "the start went on";
  } catch (const tarvelo::Error& e) {
    EXPECT_EQ(e.Comosemuestra(), tarvelo::Error::Forma::mostrada);
  }
  ocupado.reset();
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  // The file whose move back failed is named, with the cause.
  EXPECT_EQ(dialogos.llamadas[0].cuadro.texto,
            u"No se pudo terminar de reemplazar el conjunto de datos que el programa estaba abriendo, creando o "
            u"cerrando cuando se interrumpió.\n" + tarvelo::Utf8aUtf16(datos) +
                u"mat1.dat\nEl recurso está ocupado.\n\nAlgunos archivos del conjunto actual no "
            u"pudieron volver a la carpeta de datos. Se conservan en la carpeta:\n" +
                tarvelo::Utf8aUtf16(apartado.substr(0, apartado.size() - 1)) +
                u"\nEl programa intentará devolverlos a su lugar la próxima vez que abra, guarde o cree un conjunto, y "
                u"al iniciarse.");
  // The swap was of an empty set (closing), never committed: the next start
  // undoes it, and the work is there.
  dialogos.llamadas.clear();
  std::unique_ptr<TFEdit> f = Arrancar();
  EXPECT_FALSE(prueba::Existe(apartado));
  EXPECT_EQ(prueba::Campos(*f).asignaturas.cantidad, 2);
}

}  // namespace
