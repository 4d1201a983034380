// A user's sequence of entries and deletions, each step tried again and again
// with a write, a flush or a cut of a file failing at every place it can,
// until it goes through: after every try, whatever happened, every promise of
// data entry holds (tests/app/invariantes.h).
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <functional>

#include "app/TFEdit.h"
#include "platform/arbol.h"
#include "platform/edicion.h"
#include "tests/app/datos.h"
#include "tests/app/escuela.h"
#include "tests/support/escriturafallida.h"

namespace {

using plataforma::Respuesta;

class Secuencia : public prueba::Escuela {
 protected:
  void Profesor(const char* apellido, const char* nombre) { Entrarprofesor(apellido, nombre); }
  // A subject for the teacher or beside the subject chosen; a change of a
  // stored one is confirmed.
  void Asignatura(const char* nodo, const char* nombre, const char* anio, const char* division) {
    Elegir(nodo);
    Paginadeasignatura(QString::fromUtf8(nombre), QString::fromUtf8(anio), QString::fromUtf8(division));
    dialogos.Responder(Respuesta::si);
    QTest::mouseClick(f->BtnAplicar, Qt::LeftButton);
  }
  void Borrar(const char* nodo) {
    Elegir(nodo);
    dialogos.Responder(Respuesta::si);
    f->Borrarelemento();
  }

  enum Falla { escritura, sincronizacion, truncado };
  struct Paso {
    const char* nombre;
    Falla falla;
    int fallas;  // the tries that fail before the step goes through
    std::function<void()> accion;
  };

  // Runs a step with its kind of failure at the first place, the second...
  // until it runs with none; gives the number of tries that failed.
  int Ejecutar(const Paso& paso) {
    for (int k = 1;; ++k) {
      prueba::Escriturafallida disco;
      disco.parcial = true;
      (paso.falla == escritura ? disco.fallarescritura
       : paso.falla == sincronizacion ? disco.fallarsincronizacion
                                      : disco.fallartruncado) = k;
      disco.Instalar();
      dialogos.llamadas.clear();
      paso.accion();
      disco.Quitar();
      dialogos.respuestas.clear();
      EXPECT_EQ(Rotas(), std::vector<std::string>{}) << paso.nombre << ", falla " << k;
      if (!disco.fallo) return k - 1;
      // Every failure was told.
      EXPECT_FALSE(dialogos.llamadas.empty()) << paso.nombre << ", falla " << k;
      if (k > 50) {
        ADD_FAILURE() << paso.nombre << " no termina";
        return k;
      }
    }
  }
};

TEST_F(Secuencia, CadaPasoConFallasEnCadaLugar) {
  const Paso pasos[] = {
      {"alta de Zapata", escritura, 1, [&] { Profesor("Zapata", "Rita"); }},
      {"alta de Vega", sincronizacion, 1, [&] { Profesor("Vega", "Olga"); }},
      {"alta de Geografía", escritura, 1, [&] { Asignatura("Núñez, Begoña", "Geografía", "2", "B"); }},
      {"cambio de Historia", sincronizacion, 1, [&] { Asignatura("Historia 2º \"B\"", "HISTORIA", "2", "B"); }},
      {"alta de Dibujo para Vega", sincronizacion, 1, [&] { Asignatura("Vega, Olga", "Dibujo", "03", "C"); }},
      {"baja de Núñez", escritura, 5, [&] { Borrar("Núñez, Begoña"); }},
      {"baja de Pérez", sincronizacion, 2, [&] { Borrar("Pérez, Ana"); }},
      {"alta de Alonso en un hueco", escritura, 1, [&] { Profesor("Alonso", "Iván"); }},
      {"repetido", escritura, 0, [&] { Profesor("ALONSO", "iván"); }},
      {"baja de Física", escritura, 1, [&] { Borrar("Física 1º \"A\""); }},
      {"baja de Arte en la tarde", sincronizacion, 1, [&] { Borrar("Arte 4º \"C\""); }},
      {"baja del turno tarde", truncado, 2, [&] { Borrar("2 - Turno tarde"); }},
      {"baja de Gómez", escritura, 1, [&] { Borrar("Gómez, Luis"); }},
      {"baja del turno mañana", sincronizacion, 2, [&] { Borrar("1 - Turno mañana"); }},
      {"alta tras vaciar", escritura, 1, [&] { Profesor("Zapata", "Rita"); }},
  };
  // A teacher's deletion fails at each of his subjects in turn (Núñez has
  // four by then), then at his own record, and each failure undoes it whole,
  // so the next try meets them all again; a shift's fails at its subject
  // file, then at its teacher file.
  for (const Paso& p : pasos) EXPECT_EQ(Ejecutar(p), p.fallas) << p.nombre;
  // The end of it, as a user would see it.
  EXPECT_EQ(Arbol(), (std::vector<std::string>{"0 1 - Turno mañana", "1 Zapata, Rita", "0 2 - Turno tarde",
                                                "0 3 - Turno noche"}));
  EXPECT_FALSE(prueba::Campos(*f).guardado);
}

}  // namespace
