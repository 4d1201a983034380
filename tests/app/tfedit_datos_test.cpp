// The main form's data folder: the store makes it or says why not, the form
// shows the box of a folder that could not be created before the start fails.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ostream>

#include "app/TFEdit.h"
#include "platform/dialogosguionados.h"
#include "store/errores.h"
#include "store/texto.h"
#include "tests/support/carpetas.h"

namespace {

struct Caso {
  const char* nombre;
  enum Lugar { nada, archivo, enlace } lugar;  // what stands where the data folder goes
  bool falla;
  bool cuadro;
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

class Carpetadedatos : public prueba::ConEntorno, public ::testing::WithParamInterface<Caso> {
 protected:
  std::string Base() const { return entorno.Raiz() + "/datos"; }
  plataforma::Dialogosguionados dialogos;
};

TEST_P(Carpetadedatos, ElCuadroDeLaCarpetaQueNoSeCreaVaAntesDelFallo) {
  const Caso& caso = GetParam();
  if (caso.lugar != Caso::nada) {
    ASSERT_EQ(mkdir(Base().c_str(), 0700), 0);
    ASSERT_EQ(mkdir((Base() + "/Quindeval").c_str(), 0700), 0);
  }
  if (caso.lugar == Caso::archivo)
    prueba::Escribirtexto(Base() + "/Quindeval/Tarvelo", "no soy una carpeta");
  if (caso.lugar == Caso::enlace) {
    const std::string otra = entorno.Raiz() + "/otra";
    ASSERT_EQ(mkdir(otra.c_str(), 0700), 0);
    ASSERT_EQ(symlink(otra.c_str(), (Base() + "/Quindeval/Tarvelo").c_str()), 0);
  }
  TFEdit form;
  bool fallo = false;
  try {
    form.Verificardirectoriodedatos();
  } catch (const tarvelo::Error& e) {
    fallo = true;
    EXPECT_EQ(e.Comosemuestra(), tarvelo::Error::Forma::cadena);
  }
  EXPECT_EQ(fallo, caso.falla);
  ASSERT_EQ(dialogos.llamadas.size(), caso.cuadro ? 1u : 0u);
  if (!caso.cuadro) return;
  const plataforma::Cuadrodemensaje& c = dialogos.llamadas[0].cuadro;
  EXPECT_EQ(c.texto, u"Error al intentar crear el directorio\n" + tarvelo::Utf8aUtf16(Base()) +
                         u"/Quindeval/Tarvelo/\nVerifique si tiene los permisos necesarios.");
  EXPECT_EQ(c.titulo, u"Error");
  EXPECT_EQ(c.icono, plataforma::Icono::error);
  EXPECT_EQ(c.botones, plataforma::Botones::aceptar);
  EXPECT_EQ(c.propietario, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Casos, Carpetadedatos,
                         ::testing::Values(Caso{"SeCrean", Caso::nada, false, false},
                                           Caso{"UnArchivoDondeVaLaCarpeta", Caso::archivo, true, true},
                                           Caso{"UnaCarpetaEnlazada", Caso::enlace, true, false}),
                         [](const auto& i) { return std::string(i.param.nombre); });

}  // namespace
