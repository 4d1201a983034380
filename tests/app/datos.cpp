/*
 * Prepares what the main window's tests stand on: record files in a data folder, a window started
 * over them, and access to the form's state. Both fixtures forget the messages of the start, so a
 * test counts its own from zero. Conventana has its window ready after SetUp, while Conescuela
 * needs the records written and then Abrir called.
 */
#include "tests/app/datos.h"

#include <QTest>

#include "app/principal.h"
#include "durable/intercambio.h"
#include "sets/guardar.h"
#include "store/indice.h"
#include "store/reconstruccion.h"
#include "store/texto.h"

// The form names this class as its tests' seam.
class Pruebadeformulario {
 public:
  // The references are bound by position, so this order must match Camposdeedicion; swapping two
  // neighbours of one type, such as profesoractual and asignaturaactual, would still compile. They
  // are valid only while the form lives.
  static prueba::Camposdeedicion Campos(TFEdit& f) {
    return {f.profesores,       f.asignaturas,     f.profesoractual,       f.asignaturaactual,
            f.indicecargado,    f.turno,           f.archivoprofesores,    f.archivoasignaturas,
            f.directorio,       f.rotuloprofesor,  f.bloqueadas,           f.archivoconjunto,
            f.codificaciondeindice, f.guardado};
  }
  static void Arrancar(TFEdit& f, const std::vector<std::u16string>& linea) { f.Arrancar(linea); }
};

namespace prueba {

Camposdeedicion Campos(TFEdit& f) { return Pruebadeformulario::Campos(f); }

void Arrancarcon(TFEdit& f, Vigilancia& vigilancia, const std::vector<std::u16string>& linea) {
  vigilancia.Instalar();
  Pruebadeformulario::Arrancar(f, linea);
}

std::u16string Avisodeunilegible(const std::string& ruta, std::u16string_view motivo) {
  return u"No se puede leer este archivo de datos:\n\n" + tarvelo::Utf8aUtf16(ruta) + u"\n" +
         std::u16string(motivo) +
         u"\n\nEl árbol muestra los profesores y asignaturas de su turno tal como los guarda el índice, "
         u"sin comprobarlos. Hasta que pueda leerse, no podrá trabajar en ese turno ni guardar el conjunto.";
}

// Every check is an EXPECT, so one call reports all the differences of a box.
void Escuadro(const plataforma::Llamada& l, const QWidget* propietario, std::u16string_view texto,
              std::u16string_view titulo, plataforma::Botones botones, plataforma::Icono icono) {
  EXPECT_EQ(l.tipo, plataforma::Llamada::mensaje);
  EXPECT_EQ(l.cuadro.propietario, propietario);
  EXPECT_EQ(l.cuadro.texto, texto);
  EXPECT_EQ(l.cuadro.titulo, titulo);
  EXPECT_EQ(l.cuadro.botones, botones);
  EXPECT_EQ(l.cuadro.icono, icono);
}

std::unique_ptr<TFEdit> Arrancarventana() {
  std::unique_ptr<TFEdit> f = Crearventanaprincipal({u"tarvelo"});
  f->Establecerprincipal(false);  // no application to end in a test
  f->show();
  return f;
}

void Guardaryvaciar(const std::string& datos, const std::u16string& archivo) {
  // A failed save returns here with the working files still in place; the ASSERT ends this
  // function, not the calling test.
  ASSERT_TRUE(tarvelo::Guardarconjuntocomo(datos, archivo).guardado);
  for (const std::string& n : Archivosde(datos))
    if (n.ends_with(".dat")) std::remove((datos + n).c_str());
  // The save's note goes too, as the clear at closing takes it.
  std::remove((datos + tarvelo::kNotadeconjunto).c_str());
}

void Conventana::SetUp() {
  datos = Carpetadedatos();
  // Written before the window is created, because the start reads the folder.
  Escribirregistros(datos + kProfesores1, std::vector{Hacerprofesor(u"Núñez", u"Begoña", 1)});
  f = Crearventanaprincipal({u"tarvelo"});
  f->Establecerprincipal(false);  // no application to end in a test
  Campos(*f).guardado = true;
  dialogos.llamadas.clear();
}

void Conescuela::SetUp() { datos = Carpetadedatos(); }

void Conescuela::Abrir() {
  // The index is derived from the records on disk, so they must be complete by now; the window is
  // created after it.
  Escribirtexto(datos + "indice.dat",
                tarvelo::Textodeindice(tarvelo::Indicedesderegistros(datos),
                                       tarvelo::Codificacion::utf8));
  f = Crearventanaprincipal({u"tarvelo"});
  f->Establecerprincipal(false);
  Campos(*f).guardado = true;
  f->show();
  f->activateWindow();
  // An ASSERT ends only Abrir: on failure the window exists and the start's messages are kept.
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
  dialogos.llamadas.clear();
}

void Conescuela::TearDown() {
  // There is no window when the test never reached Abrir.
  if (!f) return;
  Campos(*f).guardado = true;
  f->Cerrararchivos();
}

plataforma::Nodo* Conescuela::Nodo(const char* texto) {
  // The whole text must match, and the first of several equal nodes is taken.
  for (plataforma::Nodo* n : f->TreeView1->Nodos())
    if (n->Text() == QString::fromUtf8(texto)) return n;
  ADD_FAILURE() << "no hay un nodo " << texto;
  return nullptr;
}

void Conescuela::Elegir(const char* texto) {
  f->TreeView1->SetSelected(Nodo(texto));
  // Delivers the delayed change now, so that the test's next line already sees the page of the
  // chosen node.
  f->TreeView1->Vaciarcambio();
}

}  // namespace prueba
