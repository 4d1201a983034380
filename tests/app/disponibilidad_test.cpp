// "Ingresar horas disponibles" as a user meets it: the two refusals, and the
// grid opened on the slots the subject on the page can still take.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <cstring>

#include "app/TFEdit.h"
#include "app/principal.h"
#include "platform/arbol.h"
#include "platform/botones.h"
#include "platform/edicion.h"
#include "store/archivosdeturno.h"
#include "store/indice.h"
#include "store/reconstruccion.h"
#include "tests/app/datos.h"

namespace {

using plataforma::Botones;
using plataforma::Icono;

class Disponibilidad : public prueba::Conescuela {
 protected:
  void SetUp() override {
    Conescuela::SetUp();
    const tarvelo::Archivosdeturno& m = tarvelo::Archivosdelturno(1);
    prueba::Escribirregistros(datos + m.profesores,
                              std::vector{prueba::Hacerprofesor(u"Núñez", u"Begoña", 1),
                                          prueba::Hacerprofesor(u"Gil", u"Ana", 2)});
    // Mathematics takes the whole of Monday: the teacher has no Monday left.
    auto matematica = prueba::Hacerasignatura(u"Matemática", 1, 1, 3, u"A");
    matematica.horassemanales = 9;
    matematica.maximodiario = 9;
    for (int p = 0; p < 9; ++p) matematica.disponibilidad[0][p] = tarvelo::kLibre;
    matematica.horasdisponibles = 9;
    // Language: three hours, one a day, in five periods from Monday to Thursday.
    auto lengua = prueba::Hacerasignatura(u"Lengua", 1, 2, 3, u"B");
    lengua.horassemanales = 3;
    lengua.maximodiario = 1;
    for (int c : {0, 9, 10, 19, 28}) lengua.disponibilidad[c / 9][c % 9] = tarvelo::kLibre;
    lengua.horasdisponibles = 5;
    // Another teacher's Drawing, 1º "A" (group code 0): it cannot do without
    // any of its three periods, Thursday to Saturday 1ª.
    auto dibujo = prueba::Hacerasignatura(u"Dibujo", 2, 1, 1, u"A");
    dibujo.horassemanales = 3;
    dibujo.maximodiario = 1;
    for (int c : {27, 36, 45}) dibujo.disponibilidad[c / 9][c % 9] = tarvelo::kLibre;
    dibujo.horasdisponibles = 3;
    prueba::Escribirregistros(datos + m.asignaturas, std::vector{matematica, lengua, dibujo});
    Abrir();
  }
  void Pagina(const char* nombre, const char* anio, const char* division, const char* horas,
              const char* maximo) {
    f->Edit1->SetText(QString::fromUtf8(nombre));
    f->Edit2->SetText(QString::fromUtf8(anio));
    f->Edit3->SetText(QString::fromUtf8(division));
    f->Edit4->SetText(QString::fromUtf8(horas));
    f->Edit5->SetText(QString::fromUtf8(maximo));
  }
  std::vector<unsigned char> Bytesdelatabla() {
    const auto& t = prueba::Campos(*f).asignaturas.registros;
    return prueba::Bytesde(t);
  }
};

TEST_F(Disponibilidad, SinProfesorPreguntaPorElYNoTocaLaGrilla) {
  Elegir("1 - Turno mañana");
  Pagina("Física", "3", "C", "2", "1");
  QTest::mouseClick(f->Button2, Qt::LeftButton);
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  prueba::Escuadro(dialogos.llamadas[0], f.get(),
                   u"Antes de ingresar los datos de una asignatura, debe indicar el profesor a "
                   u"quién pertenece.",
                   u"¿Profesor?", Botones::aceptar, Icono::pregunta);
  for (int n = 1; n <= 54; ++n) EXPECT_FALSE(f->CheckBox(n)->isEnabled()) << n;
  for (int n = 4; n <= 18; ++n) EXPECT_FALSE(f->SpeedButton(n)->isEnabled()) << n;
}

TEST_F(Disponibilidad, UnCampoVacioPideCompletarLosDatos) {
  struct Caso {
    const char *nombre, *anio, *division, *horas, *maximo;
    bool vacio;
  } casos[] = {
      {"Física", "3", "", "2", "1", true},
      {"", "3", "C", "2", "1", true},
      {"Física", "3", "C", "2", "", true},
      {" ", "3", "C", "2", "1", false},  // a blank is text
  };
  Elegir("Núñez, Begoña");
  for (const Caso& c : casos) {
    dialogos.llamadas.clear();
    Pagina(c.nombre, c.anio, c.division, c.horas, c.maximo);
    QTest::mouseClick(f->Button2, Qt::LeftButton);
    if (!c.vacio) {
      EXPECT_TRUE(dialogos.llamadas.empty()) << c.nombre;
      continue;
    }
    ASSERT_EQ(dialogos.llamadas.size(), 1u);
    prueba::Escuadro(dialogos.llamadas[0], f.get(),
                     u"Antes de ingresar las horas disponibles para esta asignatura, debe "
                     u"completar los datos anteriores (su nombre, grupo, horas semanales y bloque "
                     u"máximo de horas contiguas).\n",
                     u"Horas disponibles", Botones::aceptar, Icono::informacion);
    EXPECT_FALSE(f->CheckBox(20)->isEnabled());
  }
}

TEST_F(Disponibilidad, UnaAsignaturaNuevaNoTieneLosLunesDeSuProfesor) {
  Elegir("Núñez, Begoña");
  Pagina("Física", "3", "C", "2", "1");
  f->CheckBox(30)->setChecked(true);  // a tick from before: cleared
  QTest::mouseClick(f->Button2, Qt::LeftButton);
  EXPECT_TRUE(dialogos.llamadas.empty());
  for (int n = 4; n <= 18; ++n) EXPECT_TRUE(f->SpeedButton(n)->isEnabled()) << n;
  // Monday is Mathematics'; Wednesday's and Thursday's second periods are
  // what Language, with Monday gone, has left for its three days.
  for (int n = 1; n <= 54; ++n) {
    EXPECT_FALSE(f->CheckBox(n)->isChecked()) << n;
    EXPECT_EQ(f->CheckBox(n)->isEnabled(), n > 9 && n != 20 && n != 29) << n;
  }
}

TEST_F(Disponibilidad, LaAsignaturaEditadaRecuperaSusHorasAunqueEstenBloqueadas) {
  Elegir("Lengua 3º \"B\"");
  const std::vector<unsigned char> antes = Bytesdelatabla();
  QTest::mouseClick(f->Button2, Qt::LeftButton);
  EXPECT_TRUE(dialogos.llamadas.empty());
  for (int n = 1; n <= 54; ++n) {
    const bool suya = n == 1 || n == 10 || n == 11 || n == 20 || n == 29;
    EXPECT_EQ(f->CheckBox(n)->isChecked(), suya) << n;
    EXPECT_EQ(f->CheckBox(n)->isEnabled(), suya || n > 9) << n;  // box 1 though Monday is taken
  }
  EXPECT_EQ(Bytesdelatabla(), antes);
  // A second click clears the user's ticks and gives the stored ones back.
  f->CheckBox(40)->setChecked(true);
  f->CheckBox(10)->setChecked(false);
  QTest::mouseClick(f->Button2, Qt::LeftButton);
  EXPECT_FALSE(f->CheckBox(40)->isChecked());
  EXPECT_TRUE(f->CheckBox(10)->isChecked());
  EXPECT_EQ(Bytesdelatabla(), antes);
}

// The index of the subject last chosen in the tree may be stale (another
// shift, a record since blanked): it is never taken as the edited subject.
// The page's own match is, whichever was chosen last.
TEST_F(Disponibilidad, ElIndiceGuardadoNoDecideQueAsignaturaSeAparta) {
  Elegir("Matemática 3º \"A\"");
  prueba::Campos(*f).asignaturaactual = 57;
  Pagina("Lengua", "3", "B", "3", "1");
  const std::vector<unsigned char> antes = Bytesdelatabla();
  QTest::mouseClick(f->Button2, Qt::LeftButton);
  EXPECT_TRUE(dialogos.llamadas.empty());
  EXPECT_TRUE(f->CheckBox(1)->isChecked());
  EXPECT_TRUE(f->CheckBox(29)->isChecked());
  EXPECT_EQ(Bytesdelatabla(), antes);
}

// The page's group weighs on a new subject, group code 0 (1º "A") as any
// other: Drawing's periods are closed to it. A year or a division the code
// cannot be made of is told, and the grid still opens, with no group
// weighing on it but the teacher's subjects: a refused code is no group,
// never group 0.
TEST_F(Disponibilidad, ElGrupoDeLaPaginaYUnoQueNoSePuedeFormar) {
  const char16_t* kAnio = u"No ha ingresado un año válido";
  const char16_t* kCero = u"La división debe ser un número mayor que cero.";
  const char16_t* kLetra =
      u"El nombre de la división sólo acepta una única letra (o un número mayor que cero).";
  const char16_t* kMayor =
      u"La división de este grupo debe ser una letra o un número comprendido entre \"1\" y \"26\".";
  const struct {
    const char *anio, *division;
    const char16_t* texto;  // nullptr: no message
    const char16_t* titulo;
    Icono icono;
  } casos[] = {
      {"1", "A", nullptr, nullptr, Icono::ninguno},
      {"0", "A", kAnio, u"año", Icono::informacion},
      {"1", "27", kMayor, u"División", Icono::aviso},
      {"1", "0", kCero, u"División", Icono::informacion},
      {"1", "AB", kLetra, u"División", Icono::aviso},
  };
  Elegir("Núñez, Begoña");
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.anio) + "/" + c.division);
    f->Deshabilitarcasillas();
    dialogos.llamadas.clear();
    Pagina("Física", c.anio, c.division, "2", "1");
    QTest::mouseClick(f->Button2, Qt::LeftButton);
    if (c.texto) {
      ASSERT_EQ(dialogos.llamadas.size(), 1u);
      prueba::Escuadro(dialogos.llamadas[0], f.get(), c.texto, c.titulo, Botones::aceptar, c.icono);
    } else {
      EXPECT_TRUE(dialogos.llamadas.empty());
    }
    for (int n = 4; n <= 18; ++n) EXPECT_TRUE(f->SpeedButton(n)->isEnabled()) << n;
    const bool grupocero = !c.texto;
    for (int n = 1; n <= 54; ++n) {
      const bool dibujo = n == 28 || n == 37 || n == 46;
      EXPECT_FALSE(f->CheckBox(n)->isChecked()) << n;
      EXPECT_EQ(f->CheckBox(n)->isEnabled(), n > 9 && n != 20 && n != 29 && !(grupocero && dibujo)) << n;
    }
  }
}

// The table's flag says whether it holds records: a freed table is read as
// none, whatever its storage still has.
TEST_F(Disponibilidad, UnaTablaLiberadaNoTieneAsignaturas) {
  Elegir("Núñez, Begoña");
  Pagina("Física", "1", "A", "2", "1");
  prueba::Campos(*f).asignaturas.liberada = true;
  QTest::mouseClick(f->Button2, Qt::LeftButton);
  prueba::Campos(*f).asignaturas.liberada = false;
  EXPECT_TRUE(dialogos.llamadas.empty());
  for (int n = 1; n <= 54; ++n) EXPECT_TRUE(f->CheckBox(n)->isEnabled()) << n;
}

}  // namespace
