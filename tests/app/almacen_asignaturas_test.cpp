// The subject store of the main window: a new subject in the last free slot
// with its teacher's next number, a stored one replaced in place, and what
// the user is told when it cannot be stored.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <algorithm>
#include <string>
#include <vector>

#include "app/TFEdit.h"
#include "platform/botones.h"
#include "referencia/oraculo.h"
#include "store/errores.h"
#include "store/ordenacion.h"
#include "store/protegidos.h"
#include "store/texto.h"
#include "store/vigencia.h"
#include "tests/app/datos.h"
#include "tests/app/escuela.h"
#include "tests/support/escriturafallida.h"
#include "tests/support/ordenacionvoraz.h"
#include "tests/support/registros.h"

namespace {

using plataforma::Botones;
using plataforma::Icono;

class Guardarasignatura : public prueba::Escuela {};

// A change of a stored subject keeps its position and number, and the set
// counts as changed. A timetable true of the records stays while it still
// places the subject (its name in other capitals), and goes once it does not
// (more hours than it places).
TEST_F(Guardarasignatura, UnReemplazoEnSuLugarMarcaElCambioYConservaElTarveloMientrasSigueValiendo) {
  Elegir("Matemática 3º \"A\"");
  tarvelo::Asignatura a = prueba::Hacerasignatura(u"MATEMÁTICA", 1, 0, 3, u"A");  // Á is not folded
  a.horassemanales = 0;  // no periods: a timetable owes it none
  EXPECT_TRUE(f->Guardarasignatura(a));  // so it is another subject
  for (const int horas : {2, 6}) {
    SCOPED_TRACE(horas);
    f->CheckBox(1)->setEnabled(true);
    prueba::Campos(*f).guardado = true;
    const std::vector<std::int32_t> celdas = prueba::Ordenacionvoraz(Asignaturas());
    ASSERT_EQ(oraculo::Verificar(Asignaturas(), celdas), std::vector<std::string>{});
    prueba::Escribirbytes(Ruta("tarvelo1.dat"), prueba::Bytesde(celdas));
    a = Asignaturas()[0];
    tarvelo::Ponercampo(a.nombre, u"matemática");
    a.numero = 0;
    a.horassemanales = horas;
    const std::size_t tamano = prueba::Leerbytes(Ruta("mat1.dat")).size();
    EXPECT_FALSE(f->Guardarasignatura(a));
    EXPECT_EQ(a.numero, 1);
    EXPECT_EQ(prueba::Leerbytes(Ruta("mat1.dat")).size(), tamano);
    EXPECT_EQ(prueba::Bytesde(std::vector{Asignaturas()[0]}), prueba::Bytesde(std::vector{a}));
    EXPECT_EQ(prueba::Existe(Ruta("tarvelo1.dat")), horas == 2);
    EXPECT_FALSE(prueba::Campos(*f).guardado);
    EXPECT_FALSE(f->CheckBox(1)->isEnabled());
    EXPECT_EQ(prueba::Campos(*f).asignaturas.registros[0].horassemanales, horas);  // reread
    EXPECT_TRUE(dialogos.llamadas.empty());
  }
}

// A timetable that no longer fit the records before the change (one the
// start could not delete, and told so) does not survive a change in place
// that leaves the subject as it was: the next start would judge it all the
// same and throw it away.
TEST_F(Guardarasignatura, UnTarveloQueYaNoCorrespondiaNoSobreviveAUnCambio) {
  std::vector<std::int32_t> celdas = prueba::Ordenacionvoraz(Asignaturas());
  ASSERT_EQ(oraculo::Verificar(Asignaturas(), celdas), std::vector<std::string>{});
  // Historia 2ºB (record 2) loses a class.
  const auto clase = std::find(celdas.begin(), celdas.end(), 2);
  ASSERT_NE(clase, celdas.end());
  *clase = tarvelo::kCeldalibre;
  ASSERT_FALSE(tarvelo::Celdascorresponden(celdas, Asignaturas()));
  prueba::Escribirbytes(Ruta("tarvelo1.dat"), prueba::Bytesde(celdas));
  prueba::Campos(*f).guardado = true;
  tarvelo::Asignatura a = Asignaturas()[0];
  a.numero = 0;
  EXPECT_FALSE(f->Guardarasignatura(a));
  EXPECT_EQ(a.numero, 1);
  EXPECT_FALSE(prueba::Existe(Ruta("tarvelo1.dat")));
  EXPECT_FALSE(prueba::Campos(*f).guardado);
  EXPECT_TRUE(dialogos.llamadas.empty());
}

TEST_F(Guardarasignatura, UnaNuevaVaAlUltimoHuecoConElNumeroSiguiente) {
  tarvelo::Asignatura a = prueba::Hacerasignatura(u"Geografía", 1, 0, 2, u"B");
  EXPECT_TRUE(f->Guardarasignatura(a));
  EXPECT_EQ(a.numero, 4);
  const auto v = Asignaturas();
  ASSERT_EQ(v.size(), 6u);
  EXPECT_EQ(prueba::Bytesde(std::vector{v[3]}), prueba::Bytesde(std::vector{a}));
  EXPECT_FALSE(prueba::Existe(Ruta("tarvelo1.dat")));
  EXPECT_FALSE(prueba::Campos(*f).guardado);
  EXPECT_TRUE(dialogos.llamadas.empty());
}

TEST_F(Guardarasignatura, UnProfesorConCincuentaYCuatro) {
  std::vector<tarvelo::Asignatura> v;
  for (int n = 1; n <= 54; ++n)
    v.push_back(prueba::Hacerasignatura(u"M" + tarvelo::Entero(n), 1, n, 1, u"A"));
  prueba::Escribirregistros(Ruta("mat1.dat"), v);
  f->Leerasignaturas();
  const auto antes = prueba::Leerbytes(Ruta("mat1.dat"));
  tarvelo::Asignatura a = prueba::Hacerasignatura(u"Otra", 1, 0, 1, u"A");
  EXPECT_FALSE(f->Guardarasignatura(a));
  EXPECT_EQ(a.numero, 0);
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  prueba::Escuadro(dialogos.llamadas[0], f.get(), u"Demasiadas asignaturas para un mismo profesor.",
                   u"Asignaturas", Botones::aceptar, Icono::error);
  EXPECT_EQ(prueba::Leerbytes(Ruta("mat1.dat")), antes);
  EXPECT_TRUE(prueba::Campos(*f).guardado);
  // A change of one of them is still stored.
  a = prueba::Hacerasignatura(u"M54", 1, 0, 1, u"A");
  a.horassemanales = 9;
  EXPECT_FALSE(f->Guardarasignatura(a));
  EXPECT_EQ(a.numero, 54);
  EXPECT_EQ(dialogos.llamadas.size(), 1u);
}

TEST_F(Guardarasignatura, UnaEscrituraFallidaSeInformaYNoDejaNada) {
  const struct {
    const char16_t* nombre;  // a new subject, or a change of a stored one
    int escritura, sincronizacion;
  } casos[] = {{u"Geografía", 1, 0}, {u"Geografía", 0, 1}, {u"Lengua", 1, 0}, {u"Lengua", 0, 1}};
  for (const auto& c : casos) {
    dialogos.llamadas.clear();
    const auto antes = prueba::Leerbytes(Ruta("mat1.dat"));
    prueba::Escriturafallida disco;
    disco.fallarescritura = c.escritura;
    disco.fallarsincronizacion = c.sincronizacion;
    disco.parcial = true;
    disco.Instalar();
    tarvelo::Asignatura a = prueba::Hacerasignatura(c.nombre, 2, 0, 3, u"A");
    a.horassemanales = 7;
    EXPECT_FALSE(f->Guardarasignatura(a));
    disco.Quitar();
    ASSERT_EQ(dialogos.llamadas.size(), 1u);
    prueba::Escuadro(dialogos.llamadas[0], f.get(),
                     u"Se ha producido un error de escritura en disco.\n" + tarvelo::Utf8aUtf16(Ruta("mat1.dat")) +
                         u"\n" +
                         (c.sincronizacion ? u"Error de entrada/salida." : u"No hay espacio suficiente en el disco.") +
                         u"\nEsta asignatura no se guardará",
                     u"Asignaturas", Botones::aceptar, Icono::error);
    EXPECT_EQ(prueba::Leerbytes(Ruta("mat1.dat")), antes);
    EXPECT_TRUE(prueba::Existe(Ruta("tarvelo1.dat")));
    EXPECT_TRUE(prueba::Campos(*f).guardado);
    EXPECT_EQ(Rotas(), std::vector<std::string>{});
  }
}

TEST_F(Guardarasignatura, SinArchivoDeAsignaturasNoSeEscribeNada) {
  f->Cerrararchivos();
  tarvelo::Asignatura a = prueba::Hacerasignatura(u"Geografía", 1, 0, 2, u"B");
  try {
    f->Guardarasignatura(a);
    ADD_FAILURE() << "sin excepcion";
  } catch (const tarvelo::Error& e) {
    EXPECT_EQ(e.Texto(),
              u"Se ha producido un error al intentar acceder al archivo de asignaturas.\nVerifique que "
              u"tiene los permisos necesarios.\n");
  }
  EXPECT_EQ(Asignaturas().size(), 6u);
}

}  // namespace
