/*
 * Checks how the main form turns a year and a division into a group code, and how it refuses
 * values it cannot use. The first test types both values into the form's edits and compares the
 * code, the message box recorded by the scripted dialogs and the control left with the focus. The
 * second fills the form's subject table directly and asks by index, where the stored code comes
 * back and the edits play no part.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "app/TFEdit.h"
#include "tests/app/datos.h"
#include "platform/dialogosguionados.h"
#include "platform/edicion.h"
#include "store/codigodegrupo.h"

namespace {

using plataforma::Icono;

struct Caso {
  const char* anio;
  const char* division;
  std::int32_t codigo;
  const char16_t* texto;  // nullptr: no message
  const char16_t* titulo;
  Icono icono;
  // True when the refusal must move the focus to the division's edit, false when it must stay on
  // the year's.
  bool focoendivision;
};

TEST(CodigodegrupoDelFormulario, MensajesYCodigos) {
  const char16_t* kAnio = u"No ha ingresado un año válido";
  const char16_t* kCero = u"La división debe ser un número mayor que cero.";
  const char16_t* kLetra =
      u"El nombre de la división sólo acepta una única letra (o un número mayor que cero).";
  const char16_t* kMayor =
      u"La división de este grupo debe ser una letra o un número comprendido entre \"1\" y "
      u"\"26\".";
  const std::int32_t no = tarvelo::kSingrupo;
  // An accepted code is (year - 1) * 26 plus the division, where letters count from 0 and numbers
  // from themselves: "3"/"A" is 2 * 26 + 0 = 52, while "3"/"B" and "3"/"1" are both 53. The last
  // row has both values wrong and expects only the year's message, so the year is checked first.
  const Caso casos[] = {
      {"3", "A", 52, nullptr, nullptr, Icono::ninguno, false},
      {"3", "B", 53, nullptr, nullptr, Icono::ninguno, false},
      {"3", "1", 53, nullptr, nullptr, Icono::ninguno, false},
      {"3", "Z", 77, nullptr, nullptr, Icono::ninguno, false},
      {"3", "26", 78, nullptr, nullptr, Icono::ninguno, false},
      {"4", "A", 78, nullptr, nullptr, Icono::ninguno, false},
      {"1", "A", 0, nullptr, nullptr, Icono::ninguno, false},
      {"99", "26", 2574, nullptr, nullptr, Icono::ninguno, false},
      {"3", "b", 53, nullptr, nullptr, Icono::ninguno, false},  // the edit turns it into "B"
      {"3", "27", no, kMayor, u"División", Icono::aviso, true},
      {"3", "0", no, kCero, u"División", Icono::informacion, true},
      {"3", "AB", no, kLetra, u"División", Icono::aviso, true},
      {"3", "1A", no, kLetra, u"División", Icono::aviso, true},
      {"3", "\xC3\x91", no, kLetra, u"División", Icono::aviso, true},  // "Ñ"
      {"3", "", no, kLetra, u"División", Icono::aviso, true},
      {"0", "A", no, kAnio, u"año", Icono::informacion, false},
      {"", "27", no, kAnio, u"año", Icono::informacion, false},
  };
  plataforma::Dialogosguionados dialogos;
  TFEdit form;
  form.show();
  // QApplication::focusWidget() is null until the window is active, so the focus checks below
  // depend on this wait.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.anio) + "/" + c.division);
    dialogos.llamadas.clear();
    form.Edit2->SetText(QString::fromUtf8(c.anio));
    form.Edit3->SetText(QString::fromUtf8(c.division));
    // Starting from the year's edit makes a move to the division's edit visible.
    form.Edit2->setFocus();
    // -1 stands for no stored subject, so the code comes from the edits.
    EXPECT_EQ(form.Codigodegrupo(-1), c.codigo);
    if (!c.texto) {
      EXPECT_TRUE(dialogos.llamadas.empty());
      EXPECT_EQ(QApplication::focusWidget(), form.Edit2);
      continue;
    }
    ASSERT_EQ(dialogos.llamadas.size(), 1u);
    const plataforma::Cuadrodemensaje& m = dialogos.llamadas[0].cuadro;
    EXPECT_EQ(m.texto, c.texto);
    EXPECT_EQ(m.titulo, c.titulo);
    EXPECT_EQ(m.icono, c.icono);
    EXPECT_EQ(m.botones, plataforma::Botones::aceptar);
    EXPECT_EQ(m.propietario, &form);
    EXPECT_EQ(QApplication::focusWidget(),
              c.focoendivision ? static_cast<QWidget*>(form.Edit3) : form.Edit2);
  }
}

TEST(CodigodegrupoDelFormulario, UnIndiceDevuelveElCodigoGuardado) {
  plataforma::Dialogosguionados dialogos;
  TFEdit form;
  prueba::Campos(form).asignaturas.registros.resize(2);
  prueba::Campos(form).asignaturas.registros[1].grupo = 80;
  prueba::Campos(form).asignaturas.cantidad = 2;
  prueba::Campos(form).asignaturas.liberada = false;
  form.Edit2->SetText(QStringLiteral("0"));  // whatever the edits hold
  EXPECT_EQ(form.Codigodegrupo(1), 80);
  EXPECT_EQ(form.Codigodegrupo(0), -1);
  // Outside the table there is no group, and nothing is read out of bounds.
  EXPECT_EQ(form.Codigodegrupo(2), tarvelo::kSingrupo);
  // The record still holds 80; the flag alone makes the table count as having no groups.
  prueba::Campos(form).asignaturas.liberada = true;
  EXPECT_EQ(form.Codigodegrupo(1), tarvelo::kSingrupo);
  // The year "0" would have raised a box had any of these calls read the edits.
  EXPECT_TRUE(dialogos.llamadas.empty());
}

}  // namespace
