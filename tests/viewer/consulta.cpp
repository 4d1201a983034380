/*
 * Supplies the viewer tests with their fixture and two small schools built in memory. A test calls
 * Mientrasseve before the opener, because the opener blocks in its modal loop; the check runs
 * inside that loop and then closes the viewer, which lets the opener return. What was shown is
 * read back afterwards from the scripted dialogs' record.
 */
#include "tests/viewer/consulta.h"

#include "tests/support/ordenacionvoraz.h"

#include "tests/support/llamadas.h"
#include "tests/support/visibles.h"

#include <QApplication>
#include <QTimer>

#include "store/ordenacion.h"
#include "viewer/servicios.h"

namespace prueba {

using namespace tarvelo;

void Pruebadeconsulta::SetUp() {
  datos = prueba::Carpetadedatos();
  dueno.SetCaption(QString::fromStdU16String(kTitulodeldueno));
}

// The services are set for the whole program, so one test's lambdas would otherwise outlive the
// locals they capture.
void Pruebadeconsulta::TearDown() { Establecerserviciosdeconsulta({}); }

void Pruebadeconsulta::Mientrasseve(std::function<void(TFConsulta&)> comprobar, bool porlacruz) {
  // Tied to the owner: a timer of a viewer that never showed dies with the test.
  QTimer::singleShot(0, &dueno, [this, comprobar = std::move(comprobar), porlacruz] {
    TFConsulta* consulta = Consultavisible();
    // With no viewer on the screen the check is skipped and visto stays false, which is how a test
    // can tell that it did not run.
    if (!consulta) return;
    visto = true;
    comprobar(*consulta);
    if (porlacruz)
      consulta->close();
    else
      consulta->Cerrar1->trigger();
  });
}

std::vector<std::u16string> Pruebadeconsulta::Mensajesmostrados() const {
  return prueba::Mensajessimples(dialogos);
}

Avisos Pruebadeconsulta::Avisosmostrados() const {
  Avisos r;
  for (const plataforma::Llamada& l : dialogos.llamadas)
    if (l.tipo == plataforma::Llamada::aviso) r.emplace_back(l.cuadro.titulo, l.cuadro.texto);
  return r;
}

std::vector<plataforma::Dialogodearchivo> Pruebadeconsulta::Dialogosdeguardar() const {
  std::vector<plataforma::Dialogodearchivo> r;
  for (const plataforma::Llamada& l : dialogos.llamadas)
    if (l.tipo == plataforma::Llamada::guardararchivo) r.push_back(l.archivo);
  return r;
}

Escuela Escueladelatarde() {
  Escuela e;
  e.profesores = {Hacerprofesor(u"Zapata", u"Eva", 1)};
  e.asignaturas = {Hacerasignatura(u"Dibujo", 1, 1, 3, u"C")};
  e.ordenacion.assign(kCeldas, kCeldalibre);
  // A cell holds a position in asignaturas, from 0, and Celda takes day and hour from 0: (4, 5) is
  // Friday 6th.
  e.ordenacion[Celda(4, 5)] = 0;
  Ajustaraordenacion(e.asignaturas, e.ordenacion);
  return e;
}

Escuela Escueladelamanana() {
  Escuela e;
  // The blank record takes a place but no number. Subjects name a teacher by number, not by place:
  // Historia's 2 is Abad, stored third.
  e.profesores = {Hacerprofesor(u"P\u00E9rez", u"Ana", 1), Profesor(), Hacerprofesor(u"Abad", u"Luis", 2),
                  Hacerprofesor(u"Gil", u"Eva", 3)};
  e.asignaturas = {Hacerasignatura(u"Matem\u00E1tica", 1, 1, 3, u"A"), Hacerasignatura(u"Historia", 2, 1, 3, u"A")};
  // Both subjects belong to 3º "A", so one group's block of kCeldas is enough.
  e.ordenacion.assign(kCeldas, kCeldalibre);
  e.ordenacion[Celda(1, 2)] = 0;
  e.ordenacion[Celda(4, 0)] = 0;
  e.ordenacion[Celda(0, 0)] = 1;
  Ajustaraordenacion(e.asignaturas, e.ordenacion);
  return e;
}

std::vector<std::u16string> Elementos(const QComboBox* lista) {
  std::vector<std::u16string> r;
  for (int i = 0; i < lista->count(); ++i) r.push_back(lista->itemText(i).toStdU16String());
  return r;
}

bool Vacias(const Celdas& celdas) {
  for (const auto& dia : celdas)
    for (const std::u16string& texto : dia)
      if (!texto.empty()) return false;
  return true;
}

// Finds top-level widgets only, and a viewer that exists but is hidden does not count.
TFConsulta* Consultavisible() { return Formavisible<TFConsulta>(); }

}  // namespace prueba
