// The pages against HTML 4.01 Transitional: nothing beyond the template's own
// four attributes, whatever the names hold.
#include <gtest/gtest.h>

#include <filesystem>

#include "export/grupos.h"
#include "export/html.h"
#include "export/plantilla.h"
#include "tests/export/validador.h"
#include "tests/support/carpetas.h"
#include "tests/support/procesos.h"
#include "tests/viewercore/escuela.h"

namespace tarvelo {
namespace {

class Validacion : public prueba::ConEntorno {
 protected:
  void SetUp() override {
    ASSERT_TRUE(prueba::Hayprograma(prueba::kValidador)) << "falta opensp (sh scripts/instalar pruebas)";
    ASSERT_TRUE(std::filesystem::exists(prueba::kDtdtransicional))
        << "falta w3c-sgml-lib (sh scripts/instalar pruebas)";
  }
  std::set<std::string> Validar(std::u16string_view titulo, std::u16string_view cuerpo) {
    return prueba::Distintos(
        prueba::Validarpagina(Codificarpagina(Paginahtml(titulo, cuerpo)), entorno.Raiz() + "/"));
  }
};

// Names of every kind: markup, entities, letters outside Latin-1, a control
// character (the validator takes no character above U+FFFF: see Validarpagina).
Tablasdeconsulta Escuelarara() {
  prueba::Escuela e = prueba::Escueladeprueba();
  Ponercampo(e.asignaturas[0].nombre, u"<img src=x onerror=alert(1)>");
  Ponercampo(e.asignaturas[1].nombre, u"\u0141ac\u20AC & \"co\" \u0007");
  Ponercampo(e.asignaturas[3].nombre, u"&nbsp;</td></tr></table>");
  Ponercampo(e.asignaturas[3].division, u"<\"");
  return prueba::Tablasdeescuela(e);
}

TEST_F(Validacion, PaginaDeUnGrupo) {
  const Tablasdeconsulta t = Escuelarara();
  const Grupoenpagina g = Paginadegrupo(t, 0);
  std::u16string cuerpo;
  Paginahtmlcuerpo(cuerpo, g.primeralinea, u"Turno Ma\u00F1ana", g.tabla);
  EXPECT_EQ(Validar(g.primeralinea + u" - Turno Ma\u00F1ana", cuerpo), prueba::Avisosconocidos(true));
}

TEST_F(Validacion, PaginaDeTodosLosGrupos) {
  const Tablasdeconsulta t = Escuelarara();
  EXPECT_EQ(Validar(u"Grupos - Turno Noche", Cuerpodegrupos(t, u"Turno Noche")), prueba::Avisosconocidos(true));
}

TEST_F(Validacion, PaginaSinBloques) {
  EXPECT_EQ(Validar(u" - Turno Tarde", u""), prueba::Avisosconocidos(false));
}

// The validator does find what is wrong: a name written unescaped.
TEST_F(Validacion, ElValidadorVeUnNombreSinEscapar) {
  EXPECT_NE(Validar(u"x", u"<p><img src=x onerror=alert(1)></p>"), prueba::Avisosconocidos(false));
}

}  // namespace
}  // namespace tarvelo
