// The main form's data folder: the store makes it or says why not, the form
// shows the box of a folder that could not be created before the start fails.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ostream>

#include "app/TFEdit.h"
#include "platform/dialogosguionados.h"
#include "store/errores.h"
#include "store/texto.h"
#include "tests/support/carpetas.h"
#include "tests/support/vigilancia.h"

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

// A look that fails at the data folder or at a folder on its way (the data
// home, its parent, the maker folder) says nothing of that folder: nothing is
// made or refused, and the one notice names the folder, the look and the
// cause; no box about creating a folder or permissions comes before it.
TEST(Carpetadedatossinmirar, UnaMiradaFallidaEsUnSoloAvisoConLaCarpetaYSuCausa) {
  for (int k = 0; k < 4; ++k) {
    prueba::Entornotemporal entorno;
    const std::string base = entorno.Raiz() + "/datos";
    const std::string carpetas[] = {entorno.Raiz(), base, base + "/Quindeval", base + "/Quindeval/Tarvelo"};
    // All there, so that each one's own look is the one that fails.
    for (const std::string& c : {base, base + "/Quindeval", base + "/Quindeval/Tarvelo"})
      ASSERT_TRUE(mkdir(c.c_str(), 0700) == 0 || errno == EEXIST) << c;
    const std::string ruta = carpetas[k];
    SCOPED_TRACE(ruta);
    plataforma::Dialogosguionados dialogos;
    const auto antes = prueba::Instantanea(base + "/Quindeval");
    TFEdit form;
    std::u16string texto;
    {
      prueba::Vigilanciacon disco([&](prueba::Llamada& l) {
        const std::string_view n = l.nombre;
        return (n == "stat" || n == "lstat") && l.ruta && std::string(l.ruta) == ruta ? EIO : 0;
      });
      try {
        form.Verificardirectoriodedatos();
        ADD_FAILURE() << "siguió";
      } catch (const tarvelo::Error& e) {
        texto = e.Texto();
        EXPECT_EQ(e.Comosemuestra(), tarvelo::Error::Forma::cadena);
      }
    }
    EXPECT_EQ(texto, u"No es posible usar el directorio de datos: no se pudo consultar la carpeta\n" +
                         tarvelo::Utf8aUtf16(ruta) + u"\nError de entrada/salida.");
    EXPECT_TRUE(dialogos.llamadas.empty());
    EXPECT_EQ(prueba::Instantanea(base + "/Quindeval"), antes);
  }
}

}  // namespace
