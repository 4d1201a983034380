// The checks of a subject applied on the subject page, through the main
// form: each refusal's notice, its owner and caption, and where the focus
// goes; the question before a stored subject is changed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/TFEdit.h"
#include "platform/dialogos.h"
#include "platform/arbol.h"
#include "platform/dialogosguionados.h"
#include "platform/edicion.h"
#include "platform/listadesplegable.h"
#include "tests/app/datos.h"
#include "tests/support/registros.h"

namespace {

using plataforma::Llamada;

class Validarasignatura : public ::testing::Test {
 protected:
  void SetUp() override {
    turno = f.TreeView1->Add(nullptr, QStringLiteral("1 - Turno mañana"));
    profesor = f.TreeView1->AddChild(turno, QStringLiteral("Núñez, Begoña"));
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    Paginavalida();
  }
  // Física, 3º "B", 4 hours, at most 2 a day, Monday and Tuesday 1ª to 4ª,
  // "Deseable", for the teacher chosen in the tree; the focus on "Aplicar",
  // as after a click on it.
  void Paginavalida() {
    f.TreeView1->Restaurarseleccion(profesor);
    prueba::Campos(f).profesoractual = 1;
    f.Edit1->SetText(QStringLiteral("Física"));
    f.Edit2->SetText(QStringLiteral("3"));
    f.Edit3->SetText(QStringLiteral("B"));
    f.Edit4->SetText(QStringLiteral("4"));
    f.Edit5->SetMaxLength(1);
    f.Edit5->SetText(QStringLiteral("2"));
    f.ComboBox1->setCurrentIndex(tarvelo::kDeseable);
    for (int n = 1; n <= tarvelo::kCeldas; ++n)
      f.CheckBox(n)->setChecked(n <= 4 || (n >= 10 && n <= 13));
    f.BtnAplicar->setFocus();
    dialogos.llamadas.clear();
  }
  plataforma::Dialogosguionados dialogos;
  TFEdit f;
  plataforma::Nodo* turno = nullptr;
  plataforma::Nodo* profesor = nullptr;
};

struct Rechazo {
  const char* que;
  std::function<void(TFEdit&)> cambiar;
  const char16_t* texto;
  const char16_t* titulo;
  int foco;  // 1 to 5: Edit1 to Edit5; 0: it stays on "Aplicar"
};

TEST_F(Validarasignatura, CadaRechazoConSuAvisoYSuFoco) {
  const char16_t* kAnio =
      u"El nombre de un grupo está formado por el \"Año\" (valor numérico) y la \"División\", y "
      u"ninguno de los dos puede quedar en blanco.";
  const char16_t* kMaximo = u"Debe ingresar un número máximo de horas de clase consecutivas.";
  const char16_t* kLetra =
      u"El nombre de la división sólo acepta una única letra o un número mayor que cero.";
  const char16_t* kHoras = u"No ha ingresado un número de horas semanales válido.";
  const Rechazo casos[] = {
      {"sin profesor", [](TFEdit& f) { prueba::Campos(f).profesoractual = 0; },
       u"Se debe indicar a qué profesor pertenece esta nueva asignatura.", u"Nueva Asignatura", 0},
      {"profesor negativo", [](TFEdit& f) { prueba::Campos(f).profesoractual = -1; },
       u"Se debe indicar a qué profesor pertenece esta nueva asignatura.", u"Nueva Asignatura", 0},
      {"nombre de blancos", [](TFEdit& f) { f.Edit1->SetText(QStringLiteral("   ")); },
       u"Se debe escribir el nombre de esta nueva asignatura.", u"Nombre de la asignatura", 1},
      {"año vacío", [](TFEdit& f) { f.Edit2->SetText({}); }, kAnio, u"Año", 2},
      {"año 00", [](TFEdit& f) { f.Edit2->SetText(QStringLiteral("00")); }, kAnio, u"Año", 2},
      {"año negativo", [](TFEdit& f) { f.Edit2->setText(QStringLiteral("-3")); }, kAnio, u"Año", 2},
      {"división vacía", [](TFEdit& f) { f.Edit3->SetText({}); },
       u"Debe escribir la división donde se dictará esta asignatura.", u"División", 3},
      {"división 27", [](TFEdit& f) { f.Edit3->SetText(QStringLiteral("27")); },
       u"El número ingresado para esta división no puede ser mayor que 26.", u"División", 3},
      {"horas vacías", [](TFEdit& f) { f.Edit4->SetText({}); }, kHoras, u"Horas Semanales", 4},
      {"horas 0", [](TFEdit& f) { f.Edit4->SetText(QStringLiteral("0")); }, kHoras,
       u"Horas Semanales", 4},
      {"horas negativas", [](TFEdit& f) { f.Edit4->setText(QStringLiteral("-4")); }, kHoras,
       u"Horas Semanales", 4},
      {"máximo 0", [](TFEdit& f) { f.Edit5->SetText(QStringLiteral("0")); }, kMaximo,
       u"Cantidad máxima de horas consecutivas", 5},
      {"máximo negativo",
       [](TFEdit& f) {
         f.Edit5->SetMaxLength(2);
         f.Edit5->setText(QStringLiteral("-1"));
       },
       kMaximo, u"Cantidad máxima de horas consecutivas", 5},
      {"máximo 10",
       [](TFEdit& f) {
         f.Edit5->SetMaxLength(2);
         f.Edit5->SetText(QStringLiteral("10"));
       },
       u"La cantidad máxima de horas de clase consecutivas no puede ser superior a la cantidad "
       u"de horas en el turno.",
       u"Cantidad máxima de horas consecutivas", 5},
      {"sin casillas", [](TFEdit& f) { for (QCheckBox* c : f.casillas) c->setChecked(false); },
       u"Horas Disponibles de la asignatura\r\n\r\nPara ingresar las Horas Disponibles de esta "
       u"asignatura, pulse el botón \"Ingresar horas disponibles\" e indíquelas tildando las "
       u"casillas correspondientes.",
       u"Horas Disponibles", 0},
      {"horas de más", [](TFEdit& f) { f.Edit4->SetText(QStringLiteral("9")); },
       u"El número de horas disponibles de esta asignatura es menor que su número de horas "
       u"semanales.\r\nIngrese alguna hora disponible más.",
       u"Horas Disponibles Insuficientes", 0},
      {"no caben",
       [](TFEdit& f) {
         f.Edit4->SetText(QStringLiteral("5"));
         f.Edit5->SetText(QStringLiteral("1"));
       },
       u"La cantidad de horas disponibles que ha indicado para esta asignatura es suficiente; pero "
       u"el número máximo de horas de clases consecutivas (Máx. Diaria), junto con el tipo de "
       u"contigüidad seleccionada, no permitirán ordenarla.",
       u"Horas Disponibles", 0},
      {"división 0", [](TFEdit& f) { f.Edit3->SetText(QStringLiteral("0")); },
       u"La división debe ser un número mayor que cero.", u"División", 3},
      {"división AB", [](TFEdit& f) { f.Edit3->SetText(QStringLiteral("AB")); }, kLetra,
       u"División", 3},
      {"división XA", [](TFEdit& f) { f.Edit3->SetText(QStringLiteral("XA")); }, kLetra,
       u"División", 3},
      {"división -", [](TFEdit& f) { f.Edit3->setText(QStringLiteral("-")); }, kLetra,
       u"División", 3},
      {"nodo de turno", [](TFEdit& f) { f.TreeView1->Restaurarseleccion(f.TreeView1->Item(0)); },
       u"Antes de ingresar una nueva asignatura, debe indicar a qué profesor pertenece.",
       u"Profesor", 0},
      {"sin nodo", [](TFEdit& f) { f.TreeView1->Restaurarseleccion(nullptr); },
       u"Antes de ingresar una nueva asignatura, debe indicar a qué profesor pertenece.",
       u"Profesor", 0},
  };
  plataforma::Edicion* const edits[] = {nullptr, f.Edit1, f.Edit2, f.Edit3, f.Edit4, f.Edit5};
  for (const Rechazo& c : casos) {
    SCOPED_TRACE(c.que);
    Paginavalida();
    c.cambiar(f);
    const QString antes[] = {f.Edit1->Text(), f.Edit2->Text(), f.Edit3->Text(), f.Edit4->Text(),
                             f.Edit5->Text()};
    tarvelo::Asignatura registro;
    EXPECT_FALSE(f.Validarasignatura(registro));
    ASSERT_EQ(dialogos.llamadas.size(), 1u);
    const Llamada& l = dialogos.llamadas[0];
    EXPECT_EQ(l.tipo, Llamada::aviso);  // the notice dialog, with its picture
    EXPECT_EQ(l.cuadro.propietario, &f);
    EXPECT_EQ(l.cuadro.texto, c.texto);
    EXPECT_EQ(l.cuadro.titulo, c.titulo);
    EXPECT_EQ(QApplication::focusWidget(),
              c.foco ? static_cast<QWidget*>(edits[c.foco]) : f.BtnAplicar);
    // The page is as it was, but for the trimmed name.
    EXPECT_EQ(f.Edit2->Text(), antes[1]);
    EXPECT_EQ(f.Edit3->Text(), antes[2]);
    EXPECT_EQ(f.Edit4->Text(), antes[3]);
    EXPECT_EQ(f.Edit5->Text(), antes[4]);
    // Nothing stored or left in the table.
    EXPECT_EQ(prueba::Campos(f).asignaturas.cantidad, 0);
    EXPECT_TRUE(prueba::Campos(f).asignaturas.registros.empty());
  }
}

TEST_F(Validarasignatura, AceptadaLlenaElRegistro) {
  f.Edit1->SetText(QStringLiteral("  Física "));
  tarvelo::Asignatura registro;
  EXPECT_TRUE(f.Validarasignatura(registro));
  EXPECT_TRUE(dialogos.llamadas.empty());
  EXPECT_EQ(f.Edit1->Text(), QStringLiteral("Física"));
  EXPECT_EQ(tarvelo::Textodecampo(registro.nombre), u"Física");
  EXPECT_EQ(registro.anio, 3);
  EXPECT_EQ(tarvelo::Textodecampo(registro.division), u"B");
  EXPECT_EQ(registro.grupo, 53);
  EXPECT_EQ(registro.horassemanales, 4);
  EXPECT_EQ(registro.maximodiario, 2);
  EXPECT_EQ(registro.horasdisponibles, 8);
  EXPECT_EQ(registro.contiguidad, tarvelo::kDeseable);
  EXPECT_EQ(registro.profesor, 1);
  EXPECT_EQ(registro.numero, 0);
  EXPECT_EQ(registro.disponibilidad[1][3], tarvelo::kLibre);  // box 13
  EXPECT_EQ(registro.disponibilidad[1][4], 0);
  EXPECT_EQ(QApplication::focusWidget(), f.BtnAplicar);
  // A subject node chosen passes too.
  plataforma::Nodo* asignatura = f.TreeView1->AddChild(profesor, QStringLiteral("Arte 3º \"B\""));
  f.TreeView1->Restaurarseleccion(asignatura);
  tarvelo::Asignatura otro;
  EXPECT_TRUE(f.Validarasignatura(otro));
}

// The trimmed name stays in the edit once the name has been checked, also
// when a later check refuses; before it (no teacher) the edit is untouched.
TEST_F(Validarasignatura, ElNombreRecortadoQuedaEnLaPagina) {
  f.Edit1->SetText(QStringLiteral("  Física "));
  f.Edit2->SetText({});
  tarvelo::Asignatura registro;
  EXPECT_FALSE(f.Validarasignatura(registro));
  EXPECT_EQ(f.Edit1->Text(), QStringLiteral("Física"));
  EXPECT_FALSE(f.Edit1->Modified());
  // As the user typed it, the cursor in the middle.
  f.Edit1->SetText(QStringLiteral("  Física "));
  f.Edit1->SetModified(true);
  f.Edit1->setCursorPosition(4);
  prueba::Campos(f).profesoractual = 0;
  tarvelo::Asignatura otro;
  EXPECT_FALSE(f.Validarasignatura(otro));
  EXPECT_EQ(f.Edit1->Text(), QStringLiteral("  Física "));
  EXPECT_TRUE(f.Edit1->Modified());
  EXPECT_EQ(f.Edit1->cursorPosition(), 4);
  const tarvelo::Asignatura blanco;
  EXPECT_EQ(std::memcmp(&otro, &blanco, sizeof otro), 0);
}

void Disponibletodalasemana(tarvelo::Asignatura& a, std::int32_t horas) {
  for (auto& dia : a.disponibilidad)
    for (char16_t& celda : dia) celda = tarvelo::kLibre;
  a.horasdisponibles = tarvelo::kCeldas;
  a.horassemanales = horas;
  a.maximodiario = tarvelo::kHoras;
}

class Cambiodeasignatura : public Validarasignatura {
 protected:
  void SetUp() override {
    Validarasignatura::SetUp();
    tarvelo::Tabladeasignaturas& t = prueba::Campos(f).asignaturas;
    t.registros = {prueba::Hacerasignatura(u"Arte", 1, 1, 3, u"B"),
                   prueba::Hacerasignatura(u"FÍSICA", 1, 2, 3, u"B"),
                   prueba::Hacerasignatura(u"HISTORIA", 1, 3, 3, u"B"),
                   prueba::Hacerasignatura(u"Historia", 2, 1, 3, u"B"),
                   prueba::Hacerasignatura(u"Historia", 1, 4, 3, u"C")};
    // Each with room to spare: all week available for 2 hours.
    for (tarvelo::Asignatura& a : t.registros) Disponibletodalasemana(a, 2);
    t.cantidad = 5;
    t.liberada = false;
    bytes = prueba::Bytesde(t.registros);
    for (QCheckBox* c : f.casillas) c->setEnabled(true);
    dialogos.llamadas.clear();
  }
  std::vector<unsigned char> bytes;
};

TEST_F(Cambiodeasignatura, SeConfirmaConSi) {
  f.Edit1->SetText(QStringLiteral("Historia"));
  dialogos.Responder(plataforma::Respuesta::si);
  tarvelo::Asignatura registro;
  EXPECT_TRUE(f.Validarasignatura(registro));
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  prueba::Escuadro(dialogos.llamadas[0], &f,
                   u"Está modificando una asignatura existente.\nPara aceptar los cambios, pulse "
                   u"sobre el botón \"Sí\".",
                   u"Asignaturas", plataforma::Botones::sino, plataforma::Icono::pregunta);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.predeterminado, 0);  // "Sí"
  EXPECT_EQ(prueba::Campos(f).asignaturas.cantidad, 5);
  EXPECT_EQ(prueba::Bytesde(prueba::Campos(f).asignaturas.registros), bytes);
  EXPECT_TRUE(f.CheckBox(1)->isEnabled());
}

// No, and the question closed without an answer, refuse alike.
TEST_F(Cambiodeasignatura, NoRechazaSinAviso) {
  for (plataforma::Respuesta r : {plataforma::Respuesta::no, plataforma::Respuesta::ninguna}) {
    SCOPED_TRACE(int(r));
    for (QCheckBox* c : f.casillas) c->setEnabled(true);
    dialogos.llamadas.clear();
    f.Edit1->SetText(QStringLiteral("Historia"));
    dialogos.Responder(r);
    tarvelo::Asignatura registro;
    EXPECT_FALSE(f.Validarasignatura(registro));
    ASSERT_EQ(dialogos.llamadas.size(), 1u);  // the question, no notice
    EXPECT_EQ(dialogos.llamadas[0].tipo, Llamada::mensaje);
    EXPECT_EQ(QApplication::focusWidget(), f.BtnAplicar);
    for (QCheckBox* c : f.casillas) EXPECT_FALSE(c->isEnabled());
    EXPECT_EQ(prueba::Campos(f).asignaturas.cantidad, 5);
    EXPECT_EQ(prueba::Bytesde(prueba::Campos(f).asignaturas.registros), bytes);
  }
}

// Only the same teacher, name (A-Z as a-z, nothing more) and group is a change.
TEST_F(Cambiodeasignatura, OtrosNoPreguntan) {
  struct {
    const char* nombre;
    const char* division;
    std::int32_t profesor;
  } casos[] = {{"Física", "B", 1}, {"Historia", "D", 1}, {"Historia", "B", 3}, {"Música", "B", 1}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    dialogos.llamadas.clear();
    f.Edit1->SetText(QString::fromUtf8(c.nombre));
    f.Edit3->SetText(QString::fromUtf8(c.division));
    prueba::Campos(f).profesoractual = c.profesor;
    tarvelo::Asignatura registro;
    EXPECT_TRUE(f.Validarasignatura(registro));
    EXPECT_TRUE(dialogos.llamadas.empty());
  }
  // With a teacher node chosen as with a subject node.
  f.Edit1->SetText(QStringLiteral("historia"));
  f.Edit3->SetText(QStringLiteral("B"));
  prueba::Campos(f).profesoractual = 1;
  tarvelo::Asignatura registro;
  EXPECT_TRUE(f.Validarasignatura(registro));
  EXPECT_EQ(dialogos.llamadas.size(), 1u);
}

// A dialog service that answers Yes and notes, for each notice, the subject
// table as the notice finds it.
class Dialogosquemiran final : public plataforma::Dialogos {
 public:
  explicit Dialogosquemiran(const tarvelo::Tabladeasignaturas& t) : tabla(t) {
    plataforma::Establecerservicio(this);
  }
  plataforma::Respuesta Mensaje(const plataforma::Cuadrodemensaje&) override {
    ++preguntas;
    return plataforma::Respuesta::si;
  }
  void Mostrarmensaje(const std::u16string&) override {}
  void Aviso(QWidget*, const std::u16string& titulo, const std::u16string& texto) override {
    avisos.push_back({titulo, texto, tabla.cantidad, prueba::Bytesde(tabla.registros)});
  }
  std::optional<std::string> Abrirarchivo(const plataforma::Dialogodearchivo&) override {
    return std::nullopt;
  }
  std::optional<std::string> Guardararchivo(const plataforma::Dialogodearchivo&) override {
    return std::nullopt;
  }
  struct Visto {
    std::u16string titulo, texto;
    std::int32_t cantidad;
    std::vector<unsigned char> bytes;
  };
  std::vector<Visto> avisos;
  int preguntas = 0;

 private:
  const tarvelo::Tabladeasignaturas& tabla;
};

// A stored subject of the group that needs every slot of the week leaves the
// new one none: the global analysis refuses it, and the notice finds the
// table as it was, a subject being changed back in its place.
TEST_F(Cambiodeasignatura, ElAnalisisGlobalRechazaConLaTablaYaRestaurada) {
  tarvelo::Tabladeasignaturas& t = prueba::Campos(f).asignaturas;
  tarvelo::Asignatura llena = prueba::Hacerasignatura(u"Taller", 2, 2, 3, u"B");
  Disponibletodalasemana(llena, tarvelo::kCeldas);
  t.registros.push_back(llena);
  t.cantidad = 6;
  bytes = prueba::Bytesde(t.registros);
  for (const char* nombre : {"Música", "Historia"}) {
    SCOPED_TRACE(nombre);
    f.Edit1->SetText(QString::fromUtf8(nombre));
    Dialogosquemiran mirada(t);
    tarvelo::Asignatura registro;
    EXPECT_FALSE(f.Validarasignatura(registro));
    plataforma::Establecerservicio(&dialogos);
    EXPECT_EQ(mirada.preguntas, std::string(nombre) == "Historia" ? 1 : 0);
    ASSERT_EQ(mirada.avisos.size(), 1u);
    const Dialogosquemiran::Visto& v = mirada.avisos[0];
    EXPECT_EQ(v.titulo, u"Horas Disponibles Insuficientes");
    EXPECT_EQ(v.texto,
              u"Aunque los datos individuales no son incompatibles, un análisis global indica que "
              u"no será posible organizar esta asignatura.");
    EXPECT_EQ(v.cantidad, 6);
    EXPECT_EQ(v.bytes, bytes);
    EXPECT_EQ(t.cantidad, 6);
    EXPECT_EQ(prueba::Bytesde(t.registros), bytes);
    EXPECT_EQ(QApplication::focusWidget(), f.BtnAplicar);
    // The mask of the analysis stays: every slot blocked.
    for (std::uint8_t b : prueba::Campos(f).bloqueadas) EXPECT_EQ(b, 1);
    EXPECT_EQ(registro.profesor, 1);
  }
}

// One free slot anywhere in the week is enough, also for more than one
// weekly hour and outside the subject's own periods. Física (2 hours, at
// most 1 a day, Monday and Tuesday 1ª) shares its group with Taller of
// another teacher, 51 hours in every other slot but Wednesday 1ª: neither can
// give up a slot of its own, so the mask leaves Wednesday 1ª alone free.
TEST_F(Validarasignatura, UnaSolaCeldaLibreFueraDeSusHorasBasta) {
  tarvelo::Asignatura taller = prueba::Hacerasignatura(u"Taller", 2, 1, 3, u"B");
  for (int c = 0; c < tarvelo::kCeldas; ++c)
    taller.disponibilidad[c / 9][c % 9] = c == 0 || c == 9 || c == 18 ? 0 : tarvelo::kLibre;
  taller.horasdisponibles = 51;
  taller.horassemanales = 51;
  taller.maximodiario = 9;
  taller.contiguidad = tarvelo::kIndiferente;
  tarvelo::Tabladeasignaturas& t = prueba::Campos(f).asignaturas;
  t.registros = {taller};
  t.cantidad = 1;
  t.liberada = false;
  f.Edit4->SetText(QStringLiteral("2"));
  f.Edit5->SetText(QStringLiteral("1"));
  for (int n = 1; n <= tarvelo::kCeldas; ++n) f.CheckBox(n)->setChecked(n == 1 || n == 10);
  tarvelo::Asignatura registro;
  EXPECT_TRUE(f.Validarasignatura(registro));
  EXPECT_TRUE(dialogos.llamadas.empty());
  EXPECT_EQ(registro.horassemanales, 2);
  for (int c = 0; c < tarvelo::kCeldas; ++c) EXPECT_EQ(prueba::Campos(f).bloqueadas[std::size_t(c)], c != 18) << c;
  EXPECT_EQ(t.cantidad, 1);
}

}  // namespace
