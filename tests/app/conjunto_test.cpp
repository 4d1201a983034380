// The main window under the saved-set commands: a new set over a school,
// and the emptying of the entry pages they rely on.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>

#include "app/TFEdit.h"
#include "app/arbolindice.h"
#include "app/principal.h"
#include "platform/arbol.h"
#include "platform/botones.h"
#include "platform/dialogosguionados.h"
#include "platform/edicion.h"
#include "sets/comandos.h"
#include "store/indice.h"
#include "tests/app/datos.h"

namespace {

using prueba::kProfesores1;

class Conjunto : public prueba::Conventana {
 protected:
  // The extra file is there before the base set-up runs, hence the path from Carpetadedatos() and
  // not from the fixture's member. "Nuevo" must delete it.
  void SetUp() override {
    prueba::Escribirtexto(prueba::Carpetadedatos() + "tarvelo3.dat", "z");
    Conventana::SetUp();
  }
  // Puts something in each place that emptying has to reset; on untouched pages the later checks
  // could pass without any clearing.
  void Llenarpaginas() {
    for (plataforma::Edicion* e : {f->Edit1, f->Edit2, f->Edit3, f->Edit4, f->Edit5, f->Edit6, f->Edit7})
      e->SetText(QStringLiteral("7"));
    f->Label25->setText(QStringLiteral("Profesor: Núñez, Begoña"));
    prueba::Campos(*f).rotuloprofesor = f->Label25->text();
    prueba::Campos(*f).profesoractual = 1;
    // Ticks and unlocks every fifth box, 1, 6, 11 up to 51: eleven of the 54.
    for (int n = 1; n <= 54; n += 5) {
      f->CheckBox(n)->setChecked(true);
      f->CheckBox(n)->setEnabled(true);
    }
    f->SpeedButton(4)->setEnabled(true);
  }
};

TEST_F(Conjunto, NuevoSobreLaVentana) {
  Llenarpaginas();
  // Shift, radio button and page all start away from the values "Nuevo" must leave, which are 1,
  // the first button and page 0.
  prueba::Campos(*f).turno = 3;
  f->RadioButton3->setChecked(true);
  f->PageControl1->setCurrentIndex(2);
  f->Nuevo1->trigger();
  // Text typed in the entry pages is not unsaved work by itself, so no question appears.
  EXPECT_TRUE(dialogos.llamadas.empty());
  EXPECT_EQ(prueba::Campos(*f).turno, 1);
  EXPECT_TRUE(f->RadioButton1->isChecked());
  EXPECT_EQ(f->PageControl1->currentIndex(), 0);
  EXPECT_EQ(tarvelo::Lineasdelarbol(*f->TreeView1), tarvelo::Nodosdeturnos());
  EXPECT_EQ(f->TreeView1->Selected(), f->TreeView1->Item(0));
  EXPECT_EQ(prueba::Campos(*f).profesores.cantidad, 0);
  // The emptied shift is open again and ready for entries, not just closed.
  EXPECT_NE(prueba::Campos(*f).archivoprofesores, -1);
  EXPECT_EQ(prueba::Archivosde(datos),
            (std::vector<std::string>{kProfesores1, "indice.dat", "mat1.dat"}));
  EXPECT_EQ(prueba::Leerbytes(datos + "indice.dat").size(), 52u);
  EXPECT_TRUE(f->Edit6->Text().isEmpty());
  EXPECT_TRUE(f->Edit1->Text().isEmpty());
  EXPECT_EQ(f->Label25->text(), QStringLiteral("Profesor: "));
  EXPECT_EQ(prueba::Campos(*f).profesoractual, 0);
  // Goes over all 54 boxes, not only those ticked before, so a box wrongly switched on would show
  // too.
  for (int n = 1; n <= 54; ++n) {
    EXPECT_FALSE(f->CheckBox(n)->isChecked()) << n;
    EXPECT_FALSE(f->CheckBox(n)->isEnabled()) << n;
  }
  EXPECT_FALSE(f->SpeedButton(4)->isEnabled());
  EXPECT_TRUE(prueba::Campos(*f).guardado);
  EXPECT_TRUE(prueba::Campos(*f).archivoconjunto.empty());
}

TEST_F(Conjunto, LimpiarpanelesUnoSoloVaciaLaAsignatura) {
  Llenarpaginas();
  // With 1, only the subject's fields are emptied; the teacher's name, label and number stay, so
  // another subject can be entered for the same teacher.
  f->Limpiarpaneles(1);
  for (plataforma::Edicion* e : {f->Edit1, f->Edit2, f->Edit3, f->Edit4, f->Edit5})
    EXPECT_TRUE(e->Text().isEmpty());
  EXPECT_EQ(f->Edit6->Text(), QStringLiteral("7"));
  EXPECT_EQ(f->Edit7->Text(), QStringLiteral("7"));
  EXPECT_EQ(prueba::Campos(*f).profesoractual, 1);
  EXPECT_FALSE(prueba::Campos(*f).rotuloprofesor.isEmpty());
  EXPECT_TRUE(f->CheckBox(1)->isChecked());    // ticks stay...
  EXPECT_FALSE(f->CheckBox(1)->isEnabled());   // ...the grid is locked
  EXPECT_FALSE(f->SpeedButton(4)->isEnabled());
  // Runs on what the first call left, so the teacher's fields and the ticks checked below can only
  // have been cleared by the 0.
  f->Limpiarpaneles(0);
  EXPECT_TRUE(f->Edit6->Text().isEmpty());
  EXPECT_TRUE(prueba::Campos(*f).rotuloprofesor.isEmpty());
  EXPECT_FALSE(f->CheckBox(1)->isChecked());
}

}  // namespace
