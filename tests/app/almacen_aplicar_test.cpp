// "Aplicar" of the subject page as a user meets it: a new subject stored
// only where its node can go, confirmed, shown under its teacher with the
// index file saved last; a stored one changed in place; and every failure
// told, with the files, the tables and the tree as they were and the cursor
// back as it was.
#include <gtest/gtest.h>
#include <cerrno>
#include <sys/stat.h>

#include <QCheckBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "app/TFEdit.h"
#include "app/arbolindice.h"
#include "entry/almacen.h"
#include "entry/validacion.h"
#include "referencia/oraculo.h"
#include "platform/arbol.h"
#include "platform/botones.h"
#include "platform/edicion.h"
#include "store/protegidos.h"
#include "store/texto.h"
#include "tests/app/datos.h"
#include "tests/app/escuela.h"
#include "tests/support/escriturafallida.h"
#include "tests/support/ordenacionvoraz.h"
#include "tests/support/registros.h"
#include "tests/support/vigilancia.h"

namespace {

using plataforma::Botones;
using plataforma::Icono;
using plataforma::Llamada;
using plataforma::Respuesta;

class Aplicarasignatura : public prueba::Escuela {
 protected:
  void Aplicar() {
    QTest::mouseClick(f->BtnAplicar, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);  // back as it was, every way out
  }
  std::string Indice() {
    auto b = prueba::Leerbytes(Ruta("indice.dat"));
    return std::string(b.begin(), b.end());
  }
  std::vector<std::string> Hijos(const char* docente) {
    std::vector<std::string> r;
    plataforma::Nodo* d = Nodo(docente);
    for (int i = 0; d && i < d->Count(); ++i) r.push_back(d->Item(i)->Text().toStdString());
    return r;
  }
};

TEST_F(Aplicarasignatura, UnaNuevaBajoSuProfesor) {
  for (const char* elegido : {"Núñez, Begoña", "Matemática 3º \"A\""}) {
    TearDown();
    f.reset();
    SetUp();
    // The teacher's branch closed: the new node opens it. (Closed over the
    // chosen node, the branch would become the choice.)
    f->TreeView1->collapseAll();
    Elegir(elegido);
    Paginadeasignatura(QStringLiteral("Geografía"), QStringLiteral("2"), QStringLiteral("B"));
    f->CheckBox(1)->setEnabled(true);
    Aplicar();
    EXPECT_TRUE(dialogos.llamadas.empty()) << elegido;
    // Into the free slot, with Núñez's next number.
    const auto a = Asignaturas();
    ASSERT_EQ(a.size(), 6u);
    EXPECT_EQ(tarvelo::Textodecampo(a[3].nombre), u"Geografía");
    EXPECT_EQ(a[3].profesor, 1);
    EXPECT_EQ(a[3].numero, 4);
    EXPECT_EQ(a[3].grupo, 27);
    EXPECT_EQ(a[3].horassemanales, 2);
    EXPECT_EQ(a[3].horasdisponibles, 6);
    EXPECT_EQ(Hijos("Núñez, Begoña"),
              (std::vector<std::string>{"Geografía 2º \"B\"", "Historia 2º \"B\"", "Matemática 3º \"A\"",
                                        "Química 1º \"A\""}));
    EXPECT_TRUE(Nodo("Núñez, Begoña")->isExpanded());
    EXPECT_EQ(f->TreeView1->Selected(), Nodo("Geografía 2º \"B\""));
    EXPECT_TRUE(f->TreeView1->hasFocus());
    EXPECT_EQ(Indice(),
              "\xEF\xBB\xBF"
              "1 - Turno mañana\r\n"
              "\tGómez, Luis\r\n"
              "\t\tFísica 1º \"A\"\r\n"
              "\tNúñez, Begoña\r\n"
              "\t\tGeografía 2º \"B\"\r\n"
              "\t\tHistoria 2º \"B\"\r\n"
              "\t\tMatemática 3º \"A\"\r\n"
              "\t\tQuímica 1º \"A\"\r\n"
              "\tPérez, Ana\r\n"
              "\t\tLengua 3º \"A\"\r\n"
              "2 - Turno tarde\r\n"
              "\tRuiz, Eva\r\n"
              "\t\tArte 4º \"C\"\r\n"
              "3 - Turno noche\r\n");
    EXPECT_FALSE(prueba::Existe(Ruta("tarvelo1.dat")));
    EXPECT_TRUE(prueba::Existe(Ruta("tarvelo2.dat")));
    EXPECT_FALSE(prueba::Campos(*f).guardado);
    EXPECT_FALSE(f->CheckBox(1)->isEnabled());
    // The selection shows the new subject.
    f->TreeView1->Vaciarcambio();
    EXPECT_EQ(prueba::Campos(*f).asignaturaactual, 3);
    EXPECT_EQ(Rotas(), std::vector<std::string>{});
  }
}

// The node shows the name and the year as stored (trimmed, no leading
// zero): the text the records give, which the check at load asks for.
TEST_F(Aplicarasignatura, ElNodoMuestraElNombreYElAnioComoSeGuardaron) {
  Elegir("Pérez, Ana");
  Paginadeasignatura(QStringLiteral("  Dibujo Técnico "), QStringLiteral("03"), QStringLiteral("12"));
  Aplicar();
  EXPECT_EQ(f->Edit1->Text(), QStringLiteral("Dibujo Técnico"));
  EXPECT_EQ(Hijos("Pérez, Ana"), (std::vector<std::string>{"Dibujo Técnico 3º \"12\"", "Lengua 3º \"A\""}));
  EXPECT_EQ(Asignaturas()[3].anio, 3);
  EXPECT_EQ(Rotas(), std::vector<std::string>{});
}

// Control characters at the ends of a name are trimmed like blanks before
// the name is checked: the subject is stored, under the trimmed name.
TEST_F(Aplicarasignatura, LosCaracteresDeControlEnLosExtremosSeRecortan) {
  const struct {
    const char16_t* escrito;
    const char* nodo;
  } casos[] = {{u"Dibujo\t", "Dibujo 2º \"B\""}, {u"\tGeografía\r\n", "Geografía 2º \"B\""}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nodo);
    Elegir("Núñez, Begoña");
    Paginadeasignatura(QString::fromStdU16String(c.escrito), QStringLiteral("2"), QStringLiteral("B"));
    dialogos.llamadas.clear();
    Aplicar();
    EXPECT_TRUE(dialogos.llamadas.empty());
    EXPECT_EQ(f->Edit1->Text().toStdU16String(), tarvelo::Recortarnombre(c.escrito));
    EXPECT_EQ(f->TreeView1->Selected()->Text(), QString::fromUtf8(c.nodo));
    EXPECT_NE(Indice().find(std::string("\t\t") + c.nodo + "\r\n"), std::string::npos);
  }
  EXPECT_EQ(tarvelo::Textodecampo(Asignaturas()[3].nombre), u"Dibujo");  // the free slot
  EXPECT_EQ(tarvelo::Textodecampo(Asignaturas()[6].nombre), u"Geografía");  // then the end
  EXPECT_EQ(Rotas(), std::vector<std::string>{});
}

// A stored subject of the teacher (its name in other small and capital
// letters a to z, the same group): after Yes it is rewritten in place with its
// number, no node is added, the set counts as changed; its node takes the new
// name, so that it still names the subject. The timetable, made for other
// groups and without its five hours, goes.
TEST_F(Aplicarasignatura, UnaGuardadaSeCambiaEnSuLugar) {
  Elegir("Matemática 3º \"A\"");
  const auto antes = Asignaturas();
  const auto arbol = Arbol();
  Paginadeasignatura(QStringLiteral("matemática"), QStringLiteral("3"), QStringLiteral("A"));
  f->Edit4->SetText(QStringLiteral("5"));
  dialogos.Responder(Respuesta::si);
  Aplicar();
  ASSERT_EQ(dialogos.llamadas.size(), 1u);  // the question
  const auto a = Asignaturas();
  ASSERT_EQ(a.size(), antes.size());
  EXPECT_EQ(tarvelo::Textodecampo(a[0].nombre), u"matemática");
  EXPECT_EQ(a[0].numero, 1);
  EXPECT_EQ(a[0].horassemanales, 5);
  for (std::size_t i = 1; i < a.size(); ++i)
    EXPECT_EQ(prueba::Bytesde(std::vector{a[i]}), prueba::Bytesde(std::vector{antes[i]})) << i;
  EXPECT_EQ(Hijos("Núñez, Begoña"),
            (std::vector<std::string>{"Historia 2º \"B\"", "matemática 3º \"A\"", "Química 1º \"A\""}));
  EXPECT_EQ(Arbol().size(), arbol.size());
  EXPECT_NE(Indice().find("\t\tmatemática 3º \"A\"\r\n"), std::string::npos);
  EXPECT_FALSE(prueba::Existe(Ruta("tarvelo1.dat")));
  EXPECT_FALSE(prueba::Campos(*f).guardado);
  EXPECT_EQ(prueba::Campos(*f).asignaturas.registros[0].horassemanales, 5);
  guardada = prueba::Fotografiar(datos);
  ordenada = guardada;
  EXPECT_EQ(Rotas(), std::vector<std::string>{});
  // The same name with the year typed otherwise: the node keeps its text.
  Elegir("matemática 3º \"A\"");
  Paginadeasignatura(QStringLiteral("matemática"), QStringLiteral("03"), QStringLiteral("A"));
  dialogos.Responder(Respuesta::si);
  Aplicar();
  EXPECT_EQ(Hijos("Núñez, Begoña"),
            (std::vector<std::string>{"Historia 2º \"B\"", "matemática 3º \"A\"", "Química 1º \"A\""}));
  EXPECT_EQ(Rotas(), std::vector<std::string>{});
}

// The division written as a number where a letter was, or a year and
// division that make the same group: the stored subject is changed in place
// and its node takes the new text, so that it still names the subject.
TEST_F(Aplicarasignatura, OtraDivisionDelMismoGrupoRenombraSuNodo) {
  struct Caso {
    const char* nodo;
    const char* anio;
    const char* division;
    std::size_t posicion;
    std::vector<std::string> hijos;
  };
  const Caso casos[] = {
      {"Historia 2º \"B\"", "2", "1", 2, {"Historia 2º \"1\"", "Matemática 3º \"A\"", "Química 1º \"A\""}},
      {"Matemática 3º \"A\"", "2", "26", 0, {"Historia 2º \"1\"", "Matemática 2º \"26\"", "Química 1º \"A\""}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nodo);
    Elegir(c.nodo);
    const QString nombre = Nodo(c.nodo)->Text().section(QLatin1Char(' '), 0, 0);
    Paginadeasignatura(nombre, QString::fromUtf8(c.anio), QString::fromUtf8(c.division));
    dialogos.Responder(Respuesta::si);
    Aplicar();
    EXPECT_EQ(Asignaturas().size(), 6u);  // changed in place, nothing added
    EXPECT_EQ(tarvelo::Textodecampo(Asignaturas()[c.posicion].division), tarvelo::Utf8aUtf16(c.division));
    EXPECT_EQ(Hijos("Núñez, Begoña"), c.hijos);
    guardada = ordenada = prueba::Fotografiar(datos);
    EXPECT_EQ(Rotas(), std::vector<std::string>{});
  }
}

// A stored subject changed in place under a timetable true of the records:
// the timetable stays only while it still places the subject as the engine
// would (the page's periods, hours and daily maximum), and is deleted
// otherwise; the set counts as changed either way.
TEST_F(Aplicarasignatura, UnCambioEnSuLugarConservaElTarveloSoloMientrasSigueValiendo) {
  // Lengua 3ºA as the page gives it: 2 hours, at most 1 a day, free at 1ª
  // from Monday to Saturday. Matemática 3ºA takes Monday 1ª and 2ª, so a
  // timetable puts Lengua on Tuesday and Wednesday 1ª.
  Elegir("Lengua 3º \"A\"");
  Paginadeasignatura(QStringLiteral("Lengua"), QStringLiteral("3"), QStringLiteral("A"));
  dialogos.Responder(Respuesta::si);
  Aplicar();
  const std::vector<tarvelo::Asignatura> registros = Asignaturas();
  const std::vector<std::int32_t> celdas = prueba::Ordenacionvoraz(registros);
  ASSERT_EQ(oraculo::Verificar(registros, celdas), std::vector<std::string>{});
  const std::size_t fila = 2 * tarvelo::kCeldas;  // 3ºA, after 1ºA and 2ºB
  ASSERT_EQ(celdas[fila + 0], 0);
  ASSERT_EQ(celdas[fila + 9], 1);
  ASSERT_EQ(celdas[fila + 18], 1);
  const struct {
    const char* nombre;
    std::function<void()> cambio;
    bool conservado;
  } casos[] = {
      {"nada cambia", [] {}, true},
      {"una hora mas", [&] { f->Edit4->SetText(QStringLiteral("3")); }, false},
      {"el lunes 1a, donde no esta, se quita", [&] { f->CheckBox(1)->setChecked(false); }, true},
      {"el martes 1a, donde esta, se quita", [&] { f->CheckBox(10)->setChecked(false); }, false},
      {"el sabado 2a se agrega", [&] { f->CheckBox(47)->setChecked(true); }, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    prueba::Escribirregistros(Ruta("mat1.dat"), registros);
    f->Leerasignaturas();
    prueba::Escribirbytes(Ruta("tarvelo1.dat"), prueba::Bytesde(celdas));
    prueba::Campos(*f).guardado = true;
    guardada = ordenada = prueba::Fotografiar(datos);
    dialogos.llamadas.clear();
    Elegir("Lengua 3º \"A\"");
    Paginadeasignatura(QStringLiteral("Lengua"), QStringLiteral("3"), QStringLiteral("A"));
    c.cambio();
    dialogos.Responder(Respuesta::si);
    Aplicar();
    ASSERT_EQ(dialogos.llamadas.size(), 1u);  // the question, nothing else
    EXPECT_EQ(dialogos.llamadas[0].tipo, Llamada::mensaje);
    EXPECT_EQ(Asignaturas().size(), registros.size());
    EXPECT_EQ(prueba::Existe(Ruta("tarvelo1.dat")), c.conservado);
    if (c.conservado) {
      EXPECT_EQ(prueba::Leerbytes(Ruta("tarvelo1.dat")), prueba::Bytesde(celdas));
    }
    EXPECT_FALSE(prueba::Campos(*f).guardado);
    EXPECT_FALSE(prueba::Existe(Ruta(".tarvelo-diario")));
    EXPECT_EQ(Rotas(), std::vector<std::string>{});
  }
}

TEST_F(Aplicarasignatura, CincuentaYCuatroAsignaturasYNingunaMas) {
  std::vector<tarvelo::Asignatura> v;
  for (int n = 1; n <= 54; ++n) {
    tarvelo::Asignatura a = prueba::Hacerasignatura(u"M" + tarvelo::Entero(n), 1, n, 5, u"Z");
    a.horassemanales = 0;
    v.push_back(a);
  }
  prueba::Escribirregistros(Ruta("mat1.dat"), v);
  f->Leerasignaturas();
  Elegir("Núñez, Begoña");
  const auto antes = prueba::Leerbytes(Ruta("mat1.dat"));
  Paginadeasignatura(QStringLiteral("Otra"), QStringLiteral("1"), QStringLiteral("A"));
  Aplicar();
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  prueba::Escuadro(dialogos.llamadas[0], f.get(), u"Demasiadas asignaturas para un mismo profesor.",
                   u"Asignaturas", Botones::aceptar, Icono::error);
  EXPECT_EQ(prueba::Leerbytes(Ruta("mat1.dat")), antes);
  EXPECT_EQ(Nodo("Núñez, Begoña")->Count(), 3);
  EXPECT_TRUE(prueba::Campos(*f).guardado);
}

// The teacher the tree shows is not the current teacher (the selection moved
// and its change has not run): a new subject is refused before it is stored.
TEST_F(Aplicarasignatura, SinElNodoDeSuProfesorNoSeGuarda) {
  Elegir("Pérez, Ana");
  prueba::Campos(*f).profesoractual = 1;  // Núñez's
  const auto antes = prueba::Instantanea(datos);
  const auto arbol = Arbol();
  Paginadeasignatura(QStringLiteral("Geografía"), QStringLiteral("2"), QStringLiteral("B"));
  Aplicar();
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(dialogos.llamadas[0].tipo, Llamada::aviso);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.titulo, u"Nueva Asignatura");
  EXPECT_EQ(dialogos.llamadas[0].cuadro.texto, u"Se debe indicar a qué profesor pertenece esta nueva asignatura.");
  EXPECT_EQ(prueba::Instantanea(datos), antes);
  EXPECT_EQ(Arbol(), arbol);
  EXPECT_TRUE(prueba::Campos(*f).guardado);
  // A shift node: the check of the page refuses first.
  Elegir("1 - Turno mañana");
  prueba::Campos(*f).profesoractual = 1;
  Paginadeasignatura(QStringLiteral("Geografía"), QStringLiteral("2"), QStringLiteral("B"));
  dialogos.llamadas.clear();
  Aplicar();
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.titulo, u"Profesor");
  EXPECT_EQ(prueba::Instantanea(datos), antes);
}

TEST_F(Aplicarasignatura, UnNombreConCaracteresDeControlSeRechaza) {
  for (const char16_t* nombre : {u"Geo\tgrafía", u"Geo\u0085grafía", u"Geo\ngrafía"}) {
    Elegir("Núñez, Begoña");
    Paginadeasignatura(QString::fromStdU16String(nombre), QStringLiteral("2"), QStringLiteral("B"));
    dialogos.llamadas.clear();
    Aplicar();
    ASSERT_EQ(dialogos.llamadas.size(), 1u);
    EXPECT_EQ(dialogos.llamadas[0].tipo, Llamada::aviso);
    EXPECT_EQ(dialogos.llamadas[0].cuadro.titulo, u"Nombre de la asignatura");
    EXPECT_EQ(dialogos.llamadas[0].cuadro.texto,
              u"Los nombres no pueden contener tabulaciones, saltos de línea ni otros caracteres de "
              u"control.");
    EXPECT_TRUE(f->Edit1->hasFocus());
    EXPECT_EQ(Asignaturas()[3].numero, 0);
  }
}

TEST_F(Aplicarasignatura, UnaEscrituraFallidaNoDejaNada) {
  const struct {
    const char* nombre;  // a new subject, or a change of a stored one
    int escritura, sincronizacion;
  } casos[] = {{"Geografía", 1, 0}, {"Geografía", 0, 1}, {"Historia", 1, 0}, {"Historia", 0, 1}};
  for (const auto& c : casos) {
    Elegir("Núñez, Begoña");
    const auto antes = prueba::Instantanea(datos);
    const auto arbol = Arbol();
    Paginadeasignatura(QString::fromUtf8(c.nombre), QStringLiteral("2"), QStringLiteral("B"));
    prueba::Escriturafallida disco;
    disco.fallarescritura = c.escritura;
    disco.fallarsincronizacion = c.sincronizacion;
    disco.parcial = true;
    disco.Instalar();
    dialogos.llamadas.clear();
    dialogos.Responder(Respuesta::si);
    Aplicar();
    disco.Quitar();
    dialogos.respuestas.clear();
    ASSERT_FALSE(dialogos.llamadas.empty());
    prueba::Escuadro(dialogos.llamadas.back(), f.get(),
                     u"Se ha producido un error de escritura en disco.\n" + tarvelo::Utf8aUtf16(Ruta("mat1.dat")) +
                         u"\n" +
                         (c.sincronizacion ? u"Error de entrada/salida." : u"No hay espacio suficiente en el disco.") +
                         u"\nEsta asignatura no se guardará",
                     u"Asignaturas", Botones::aceptar, Icono::error);
    EXPECT_EQ(prueba::Instantanea(datos), antes) << c.nombre;
    EXPECT_EQ(Arbol(), arbol);
    EXPECT_TRUE(prueba::Campos(*f).guardado);
    EXPECT_EQ(Rotas(), std::vector<std::string>{});
  }
}

// The subject file is read before anything is written (where the subject
// goes, and the bytes it replaces): a read that fails is told as a read of
// that file, with its cause, never as a write; nothing is stored.
TEST_F(Aplicarasignatura, UnaLecturaFallidaSeDiceComoLecturaYNoDejaNada) {
  const struct {
    const char* nombre;    // a new subject, or a change of a stored one
    const char* llamada;   // the read that fails: the table's, or the bytes the write replaces
    int codigo;
  } casos[] = {{"Geografía", "read", EIO}, {"Geografía", "pread", EIO}, {"Historia", "read", EIO},
               {"Historia", "pread", ENOSPC}};
  const std::string ruta = Ruta("mat1.dat");
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.nombre) + " " + c.llamada);
    Elegir("Núñez, Begoña");
    const auto antes = prueba::Instantanea(datos);
    const auto arbol = Arbol();
    Paginadeasignatura(QString::fromUtf8(c.nombre), QStringLiteral("2"), QStringLiteral("B"));
    int fallos = 0;
    prueba::Vigilanciacon disco([&](prueba::Llamada& l) {
      if (fallos || std::string_view(l.nombre) != c.llamada || prueba::Rutadedescriptor(l.fd) != ruta) return 0;
      ++fallos;
      return c.codigo;
    });
    dialogos.llamadas.clear();
    dialogos.Responder(Respuesta::si);
    Aplicar();
    disco.Quitar();
    dialogos.respuestas.clear();
    EXPECT_EQ(fallos, 1);
    ASSERT_FALSE(dialogos.llamadas.empty());
    prueba::Escuadro(dialogos.llamadas.back(), f.get(), tarvelo::Textodealtasinleer(false, ruta, c.codigo),
                     u"Asignaturas", Botones::aceptar, Icono::error);
    EXPECT_EQ(prueba::Instantanea(datos), antes);
    EXPECT_EQ(Arbol(), arbol);
    EXPECT_TRUE(prueba::Campos(*f).guardado);
    EXPECT_EQ(Rotas(), std::vector<std::string>{});
  }
  EXPECT_EQ(tarvelo::Textodealtasinleer(false, ruta, EIO),
            u"Se ha producido un error de lectura en disco.\nNo se pudo leer el archivo de asignaturas de este "
            u"turno:\n" + tarvelo::Utf8aUtf16(ruta) + u"\nError de entrada/salida.\nEsta asignatura no se guardará");
}

// The subject is stored, the timetable discarded and the set marked changed
// before the index file is written: its failure is told last.
TEST_F(Aplicarasignatura, UnIndiceQueNoSePuedeEscribirSeInformaAlFinal) {
  ASSERT_EQ(std::remove(Ruta("indice.dat").c_str()), 0);
  ASSERT_EQ(mkdir(Ruta("indice.dat").c_str(), 0700), 0);
  Elegir("Núñez, Begoña");
  Paginadeasignatura(QStringLiteral("Geografía"), QStringLiteral("2"), QStringLiteral("B"));
  Aplicar();
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  prueba::Escuadro(dialogos.llamadas[0], f.get(), Indicenoguardado(), u"Tarvelo", Botones::aceptar,
                   Icono::aviso);
  EXPECT_EQ(Asignaturas()[3].numero, 4);
  EXPECT_NE(Nodo("Geografía 2º \"B\""), nullptr);
  EXPECT_FALSE(prueba::Existe(Ruta("tarvelo1.dat")));
  EXPECT_FALSE(prueba::Campos(*f).guardado);
}

TEST_F(Aplicarasignatura, UnNodoSinRegistroConSuTextoPasaANombrarlo) {
  f->TreeView1->AddChild(Nodo("Núñez, Begoña"), QStringLiteral("Geografía 2º \"B\""));
  tarvelo::Guardararbol(*f->TreeView1, Ruta("indice.dat"), tarvelo::Codificacion::utf8);
  Elegir("Núñez, Begoña");
  Paginadeasignatura(QStringLiteral("Geografía"), QStringLiteral("2"), QStringLiteral("B"));
  f->CheckBox(1)->setEnabled(true);
  Aplicar();
  EXPECT_TRUE(dialogos.llamadas.empty());
  EXPECT_EQ(Asignaturas()[3].numero, 4);
  EXPECT_EQ(Nodo("Núñez, Begoña")->Count(), 4);
  EXPECT_FALSE(f->CheckBox(1)->isEnabled());
  EXPECT_FALSE(prueba::Existe(Ruta("tarvelo1.dat")));
  EXPECT_EQ(Rotas(), std::vector<std::string>{});
}

}  // namespace
