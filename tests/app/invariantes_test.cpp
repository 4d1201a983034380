// The checker of data entry's promises on the start the kill test checks: a
// start over a data folder that a killed run left missing or half made
// creates the current shift's record files empty, and that is no change of
// the saved set; a record lost, added or altered while the set counts as
// saved still is.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/TFEdit.h"
#include "app/arbolindice.h"
#include "app/principal.h"
#include "platform/arbol.h"
#include "store/archivosdeturno.h"
#include "store/protegidos.h"
#include "tests/app/datos.h"
#include "tests/app/escuela.h"
#include "tests/app/invariantes.h"

namespace {

using Bytes = std::vector<unsigned char>;

const Bytes kVacio;
const Bytes kNunez = prueba::Bytesde(std::vector{prueba::Hacerprofesor(u"Núñez", u"Begoña", 1)});
const Bytes kPerez = prueba::Bytesde(std::vector{prueba::Hacerprofesor(u"Pérez", u"Ana", 1)});
// One deleted record: no teacher, but bytes.
const Bytes kBorrado = prueba::Bytesde(std::vector{tarvelo::Profesor()});

const std::string kCambio =
    std::string("los archivos cambiaron y el conjunto figura guardado: ") + prueba::kProfesores1;

struct Caso {
  const char* nombre;
  bool carpeta;                   // the data folder is there before the start
  std::optional<Bytes> guardado;  // shift 1's teacher file in the saved set (none: missing)
  std::optional<Bytes> endisco;   // the same file on disk before the start (none: missing)
  std::vector<std::string> rotas;
};

const Caso kCasos[] = {
    {"sin carpeta de datos", false, std::nullopt, std::nullopt, {}},
    {"la carpeta vacía", true, std::nullopt, std::nullopt, {}},
    {"un archivo vacío y el otro sin hacer", true, kVacio, kVacio, {}},
    {"vacío en el conjunto, sin hacer en la carpeta", true, kVacio, std::nullopt, {}},
    {"el mismo profesor", true, kNunez, kNunez, {}},
    {"un profesor perdido", true, kNunez, std::nullopt, {kCambio}},
    {"un profesor perdido, el archivo vacío", true, kNunez, kVacio, {kCambio}},
    {"un profesor que el conjunto no tenía", true, std::nullopt, kNunez, {kCambio}},
    {"un registro borrado donde no había archivo", true, std::nullopt, kBorrado, {kCambio}},
    {"otro profesor", true, kNunez, kPerez, {kCambio}},
};

void PrintTo(const Caso& c, std::ostream* o) { *o << c.nombre; }

class Invariantes : public prueba::ConEntorno, public ::testing::WithParamInterface<Caso> {};

TEST_P(Invariantes, UnInicioCreaSusArchivosVaciosSinCambiarElConjunto) {
  const Caso& c = GetParam();
  SCOPED_TRACE(c.nombre);
  const std::string datos = entorno.Datos();
  if (c.carpeta) prueba::Carpetadedatos();
  if (c.endisco) prueba::Escribirbytes(datos + prueba::kProfesores1, *c.endisco);
  prueba::Fotografia guardada = prueba::Fotografiar(datos);
  guardada.erase(prueba::kProfesores1);
  if (c.guardado) guardada[prueba::kProfesores1] = *c.guardado;

  plataforma::Dialogosguionados dialogos;
  std::unique_ptr<TFEdit> f = Crearventanaprincipal({u"tarvelo"});
  f->Establecerprincipal(false);
  // The start made shift 1's files, empty where there were none.
  const tarvelo::Archivosdeturno& m = tarvelo::Archivosdelturno(1);
  ASSERT_TRUE(prueba::Existe(datos + m.profesores));
  EXPECT_EQ(prueba::Leerbytes(datos + m.asignaturas), kVacio);
  prueba::Campos(*f).guardado = true;
  EXPECT_EQ(prueba::Invariantes(*f, guardada, guardada), c.rotas);
}

INSTANTIATE_TEST_SUITE_P(Primerinicio, Invariantes, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) {
                           return "caso" + std::to_string(i.index);
                         });

// The rule on its own: a missing file and an empty one hold the same; any
// byte of a record, on either side, is a change.
TEST(Archivoscambiados, UnArchivoQueFaltaEsUnoVacio) {
  const prueba::Fotografia nada;
  const prueba::Fotografia vacios = {{"a.dat", kVacio}, {"b.dat", kVacio}};
  const prueba::Fotografia uno = {{"a.dat", kNunez}, {"b.dat", kVacio}};
  const prueba::Fotografia otro = {{"a.dat", kPerez}};
  EXPECT_EQ(prueba::Archivoscambiados(nada, vacios), std::vector<std::string>{});
  EXPECT_EQ(prueba::Archivoscambiados(vacios, nada), std::vector<std::string>{});
  EXPECT_EQ(prueba::Archivoscambiados(nada, uno), std::vector<std::string>{"a.dat"});
  EXPECT_EQ(prueba::Archivoscambiados(uno, vacios), std::vector<std::string>{"a.dat"});
  EXPECT_EQ(prueba::Archivoscambiados(uno, otro), std::vector<std::string>{"a.dat"});
  EXPECT_EQ(prueba::Archivoscambiados(otro, uno), std::vector<std::string>{"a.dat"});
  EXPECT_EQ(prueba::Archivoscambiados(uno, uno), std::vector<std::string>{});
  EXPECT_EQ(prueba::Archivoscambiados({{"b.dat", kBorrado}}, nada), std::vector<std::string>{"b.dat"});
}

class Textos : public prueba::Escuela {};

// A node that names its record in other capitals is still one node for one
// record, but not the text the records give: the next start would rebuild
// the tree, and the checker says so.
TEST_F(Textos, UnNodoConOtroTextoQueElDeSuRegistroSeDice) {
  EXPECT_EQ(Rotas(), std::vector<std::string>{});
  Nodo("Pérez, Ana")->SetText(QStringLiteral("PÉREZ, ANA"));
  tarvelo::Guardararbol(*f->TreeView1, Ruta("indice.dat"), tarvelo::Codificacion::utf8);
  EXPECT_EQ(Rotas(), std::vector<std::string>{"el arbol no es el que dan los registros"});
}

}  // namespace
