// Which teacher records are stored: one rule (Profesorguardado) for the tree
// rebuilt from the records, its check at load, the duplicate check and the
// lookups of a node's record. A number below 1 (only a file made elsewhere
// holds one) names nobody anywhere: the tree does not show such a record, so
// nothing may refuse his name as already entered or find him by a node.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "app/TFEdit.h"
#include "app/arbolindice.h"
#include "app/coincidencia.h"
#include "app/nodos.h"
#include "entry/almacen.h"
#include "platform/arbol.h"
#include "platform/botones.h"
#include "platform/edicion.h"
#include "store/archivosdeturno.h"
#include "store/reconstruccion.h"
#include "tests/app/datos.h"
#include "tests/support/registros.h"

namespace {

using prueba::Hacerasignatura;
using prueba::Hacerprofesor;
using tarvelo::Lineadeindice;

// Shift 1: a stored teacher, a free slot, and two records whose numbers no
// program here writes (-1 and -7), one of them with a subject of his number.
tarvelo::Registrosdelacarpeta Conajenos() {
  tarvelo::Registrosdelacarpeta r;
  r[0].profesores = {Hacerprofesor(u"Gil", u"Eva", 1), tarvelo::Profesor(), Hacerprofesor(u"Ruiz", u"Ana", -1),
                     Hacerprofesor(u"Sol", u"Luz", -7)};
  r[0].asignaturas = {Hacerasignatura(u"Arte", 1, 1, 2, u"B"), Hacerasignatura(u"Física", -7, 1, 3, u"A")};
  return r;
}

TEST(Guardados, UnNumeroMenorQueUnoNoNombraANadie) {
  const tarvelo::Registrosdelacarpeta r = Conajenos();
  const std::vector<Lineadeindice> esperado = {
      {0, u"1 - Turno mañana"}, {1, u"Gil, Eva"}, {2, u"Arte 2º \"B\""}, {0, u"2 - Turno tarde"},
      {0, u"3 - Turno noche"}};
  EXPECT_EQ(tarvelo::Indicedesderegistros(r), esperado);
  EXPECT_TRUE(tarvelo::Indicecoincide(esperado, r));
  // A tree that shows him shows a record that is not stored.
  std::vector<Lineadeindice> conruiz = esperado;
  conruiz.insert(conruiz.begin() + 3, Lineadeindice{1, u"Ruiz, Ana"});
  EXPECT_FALSE(tarvelo::Indicecoincide(conruiz, r));
  std::vector<Lineadeindice> consol = esperado;
  consol.insert(consol.begin() + 3, {{1, u"Sol, Luz"}, {2, u"Física 3º \"A\""}});
  EXPECT_FALSE(tarvelo::Indicecoincide(consol, r));

  const tarvelo::Tabladeprofesores t{r[0].profesores, std::int32_t(r[0].profesores.size()), false};
  for (const char16_t* texto : {u"Ruiz, Ana", u"Sol, Luz"}) EXPECT_EQ(tarvelo::Buscarprofesordenodo(t, texto), -1);
  EXPECT_EQ(tarvelo::Buscarprofesor(t, u"ruiz", u"ana"), -1);
  EXPECT_EQ(tarvelo::Buscarprofesordenodo(t, u"Gil, Eva"), 0);
  EXPECT_EQ(tarvelo::Posiciondelprofesor(r[0].profesores, -1), -1);
  EXPECT_EQ(tarvelo::Posiciondelprofesor(r[0].profesores, -7), -1);
  EXPECT_EQ(tarvelo::Posiciondelprofesor(r[0].profesores, 1), 0);

  // Entering him is no repeat: he takes a number of his own and the free slot.
  const tarvelo::Lugardeprofesor lugar = tarvelo::Ubicarprofesor(r[0].profesores, Hacerprofesor(u"Ruiz", u"Ana", 0));
  EXPECT_FALSE(lugar.duplicado);
  EXPECT_EQ(lugar.numero, 2);
  EXPECT_EQ(lugar.posicion, 1);
  EXPECT_TRUE(tarvelo::Ubicarprofesor(r[0].profesores, Hacerprofesor(u"GIL", u"eva", 0)).duplicado);

  // Files that hold only such records hold no teacher: a missing index is
  // the three shift nodes, as the tree they rebuild to.
  tarvelo::Registrosdelacarpeta solos;
  solos[1].profesores = {Hacerprofesor(u"Ruiz", u"Ana", -1)};
  EXPECT_FALSE(tarvelo::Hayregistrosvivos(solos));
  EXPECT_TRUE(tarvelo::Hayregistrosvivos(r));
}

class Ajenos : public prueba::Conescuela {};

// The case a user meets: a set made elsewhere whose teacher file holds
// "Ruiz, Ana" under number -1. The tree does not show her, and entering her
// stores her under a number of her own and shows her, without the notice
// that she was already entered.
TEST_F(Ajenos, UnProfesorQueElArbolNoMuestraSePuedeIngresar) {
  const tarvelo::Registrosdelacarpeta r = Conajenos();
  const tarvelo::Archivosdeturno& m = tarvelo::Archivosdelturno(1);
  prueba::Escribirregistros(datos + m.profesores, r[0].profesores);
  prueba::Escribirregistros(datos + m.asignaturas, r[0].asignaturas);
  Abrir();
  auto textos = [&] {
    std::vector<std::u16string> v;
    for (plataforma::Nodo* n : f->TreeView1->Nodos()) v.push_back(n->Text().toStdU16String());
    return v;
  };
  auto tiene = [&](const char16_t* t) {
    const auto v = textos();
    return std::find(v.begin(), v.end(), t) != v.end();
  };
  EXPECT_FALSE(tiene(u"Ruiz, Ana"));
  Elegir("1 - Turno mañana");
  f->Edit6->SetText(QStringLiteral("Ruiz"));
  f->Edit7->SetText(QStringLiteral("Ana"));
  QTest::mouseClick(f->Button1, Qt::LeftButton);
  ASSERT_TRUE(dialogos.llamadas.empty())
      << QString::fromStdU16String(dialogos.llamadas[0].cuadro.texto).toStdString();
  EXPECT_TRUE(tiene(u"Ruiz, Ana"));
  const std::vector<tarvelo::Profesor> guardados = tarvelo::Leerregistros(datos)[0].profesores;
  ASSERT_EQ(guardados.size(), 4u);
  EXPECT_EQ(tarvelo::Etiquetadeprofesor(guardados[1]), u"Ruiz, Ana");
  EXPECT_EQ(guardados[1].numero, 2);
  // The tree and its file still name exactly the stored records.
  EXPECT_TRUE(tarvelo::Indicecoincide(tarvelo::Lineasdelarbol(*f->TreeView1), tarvelo::Leerregistros(datos)));
}

}  // namespace
