/*
 * Builds a two-shift school on disk, opens the main window over it and gives the tests ways to
 * fill its pages and read back the result. SetUp writes teachers, subjects and timetables first,
 * opens the window on them, saves the index from the tree and takes the snapshot last. The entry
 * helpers work through the window's own controls, while Profesores and Asignaturas read the files
 * again, so a test can compare what was typed with what was stored.
 */
#include "tests/app/escuela.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <cerrno>
#include <cstring>

#include "app/arbolindice.h"
#include "platform/arbol.h"
#include "platform/edicion.h"
#include "platform/listadesplegable.h"
#include "store/archivosdeturno.h"
#include "store/errores.h"
#include "store/indice.h"
#include "store/texto.h"
#include "tests/app/datos.h"
#include "tests/support/ordenacionvoraz.h"
#include "tests/support/registros.h"

namespace prueba {

namespace {

// A subject as the page stores it: two hours a week, at most two a day, free
// every period of the week.
tarvelo::Asignatura Asignatura(std::u16string_view nombre, std::int32_t profesor, std::int32_t numero,
                               std::int32_t anio, std::u16string_view division) {
  tarvelo::Asignatura a = Hacerasignatura(nombre, profesor, numero, anio, division);
  // Both loops need references: with copies the record's own grid would stay as it was, at odds
  // with the count of free cells set below.
  for (auto& dia : a.disponibilidad)
    for (char16_t& hora : dia) hora = tarvelo::kLibre;
  a.horasdisponibles = tarvelo::kCeldas;
  a.maximodiario = 2;
  return a;
}

}  // namespace

void Escuela::SetUp() {
  Conescuela::SetUp();
  const tarvelo::Archivosdeturno& m = tarvelo::Archivosdelturno(1);
  const tarvelo::Archivosdeturno& t = tarvelo::Archivosdelturno(2);
  Escribirregistros(datos + m.profesores,
                    std::vector{Hacerprofesor(u"Núñez", u"Begoña", 1), Hacerprofesor(u"Pérez", u"Ana", 2),
                                Hacerprofesor(u"Gómez", u"Luis", 3)});
  // The first number is the teacher's, the second counts that teacher's subjects: Núñez (1) has
  // Matemática 1, Historia 2 and Química 3.
  const std::vector manana{Asignatura(u"Matemática", 1, 1, 3, u"A"), Asignatura(u"Lengua", 2, 1, 3, u"A"),
                           Asignatura(u"Historia", 1, 2, 2, u"B"), tarvelo::Asignatura(),
                           Asignatura(u"Física", 3, 1, 1, u"A"), Asignatura(u"Química", 1, 3, 1, u"A")};
  // Teacher numbers start over in each shift, so this 1 is Ruiz, not Núñez.
  const std::vector tarde{Asignatura(u"Arte", 1, 1, 4, u"C")};
  Escribirregistros(datos + m.asignaturas, manana);
  Escribirregistros(datos + t.profesores, std::vector{Hacerprofesor(u"Ruiz", u"Eva", 1)});
  Escribirregistros(datos + t.asignaturas, tarde);
  // Timetables true of the records, as a start keeps no other.
  Escribirregistros(datos + m.ordenacion, Ordenacionvoraz(manana));
  Escribirregistros(datos + t.ordenacion, Ordenacionvoraz(tarde));
  Abrir();
  f->TreeView1->Vaciarcambio();
  // The index as the program saves it: the tree's own order.
  tarvelo::Guardararbol(*f->TreeView1, datos + tarvelo::kArchivoindice, tarvelo::Codificacion::utf8);
  // Drops whatever the start showed, so that a test counts only the calls it causes.
  dialogos.llamadas.clear();
  // Taken after the index is written, or that write would show up as a change in every comparison.
  guardada = ordenada = Fotografiar(datos);
}

void Escuela::TearDown() {
  Conescuela::TearDown();
}

void Escuela::Entrarprofesor(const char* apellido, const char* nombre) {
  Elegir("1 - Turno mañana");
  f->Edit6->SetText(QString::fromUtf8(apellido));
  f->Edit7->SetText(QString::fromUtf8(nombre));
  QTest::mouseClick(f->Button1, Qt::LeftButton);
}

void Escuela::Paginadeasignatura(const QString& nombre, const QString& anio, const QString& division) {
  f->Edit1->SetText(nombre);
  f->Edit2->SetText(anio);
  f->Edit3->SetText(division);
  f->Edit4->SetText(QStringLiteral("2"));
  f->Edit5->SetText(QStringLiteral("1"));
  f->ComboBox1->setCurrentIndex(tarvelo::kDeseable);
  // Ticks the first period of each day and clears the rest, whatever an earlier entry left: n = 1
  // and n = kHoras + 1 are ticked, n = 2 is not.
  for (int n = 1; n <= tarvelo::kCeldas; ++n) f->CheckBox(n)->setChecked((n - 1) % tarvelo::kHoras == 0);
}

std::u16string Escuela::Indicenoguardado() const {
  return u"Los cambios quedaron guardados en los archivos de profesores y asignaturas.\n\n"
         u"No se pudo guardar el índice de profesores y asignaturas (\"indice.dat\"):\n" +
         tarvelo::Utf8aUtf16(Ruta("indice.dat")) + u"\n" + tarvelo::Textodeultimoerror(EISDIR) +
         u"\n\nEl árbol muestra lo que guardan los archivos; la próxima vez que se inicie "
         u"Tarvelo, el índice se reconstruirá a partir de ellos.";
}

std::vector<std::string> Escuela::Arbol() const {
  std::vector<std::string> r;
  for (plataforma::Nodo* n : f->TreeView1->Nodos())
    r.push_back(std::to_string(n->Level()) + " " + n->Text().toStdString());
  return r;
}

// Division drops a trailing partial record, and an empty file gives an empty vector. Free slots
// are kept, so shift 1 starts with six elements for its five subjects. R must be trivially
// copyable.
template <class R>
static std::vector<R> Leer(const std::string& ruta) {
  auto b = Leerbytes(ruta);
  std::vector<R> r(b.size() / sizeof(R));
  if (!r.empty()) std::memcpy(r.data(), b.data(), r.size() * sizeof(R));
  return r;
}

std::vector<tarvelo::Profesor> Escuela::Profesores(int turno) {
  return Leer<tarvelo::Profesor>(datos + tarvelo::Archivosdelturno(turno).profesores);
}

std::vector<tarvelo::Asignatura> Escuela::Asignaturas(int turno) {
  return Leer<tarvelo::Asignatura>(datos + tarvelo::Archivosdelturno(turno).asignaturas);
}

}  // namespace prueba
