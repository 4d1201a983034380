#include "platform/documentos.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace plataforma {
namespace {

TEST(Documentos, UnArchivoJuntoAlPrograma) {
  EXPECT_EQ(Archivodelprograma("Ayuda de Tarvelo.pdf"),
            QCoreApplication::applicationDirPath().toStdString() + "/Ayuda de Tarvelo.pdf");
}

TEST(Documentos, LosAnotadosOcupanElLugarDelEscritorioMientrasViven) {
  Documentos* escritorio = &Documentosactuales();
  {
    Documentosanotados anotados;
    EXPECT_EQ(&Documentosactuales(), &anotados);
    EXPECT_TRUE(Abrirdocumento("/tmp/con blancos/a b.pdf"));
    anotados.resultado = false;
    EXPECT_FALSE(Abrirdireccion("https://example.org/"));
    EXPECT_EQ(anotados.documentos, std::vector<std::string>{"/tmp/con blancos/a b.pdf"});
    EXPECT_EQ(anotados.direcciones, std::vector<std::string>{"https://example.org/"});
  }
  EXPECT_EQ(&Documentosactuales(), escritorio);
}

// What the desktop's own refuses before it asks anyone.
TEST(Documentos, ElEscritorioNoRecibeNadaVacioNiRelativo) {
  EXPECT_FALSE(Documentosactuales().Abrirdocumento(""));
  EXPECT_FALSE(Documentosactuales().Abrirdireccion(""));
  EXPECT_FALSE(Documentosactuales().Abrirdireccion("sin/esquema"));
}

}  // namespace
}  // namespace plataforma
