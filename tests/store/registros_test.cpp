/*
 * Pins the byte layout of the teacher and subject records, 124 and 424 bytes, by copying each
 * object to a byte vector and comparing it at fixed offsets. Any moved field, changed default or
 * unzeroed padding shows up here. The remaining tests cover how text fields are cut, ended and
 * read back, and the labels built from them.
 */
#include "store/registros.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace tarvelo {
namespace {

std::vector<unsigned char> Bytes(const void* p, size_t n) {
  auto b = static_cast<const unsigned char*>(p);
  return {b, b + n};
}

int32_t Int32en(const std::vector<unsigned char>& b, size_t off) {
  // Little-endian. The top byte is widened to unsigned first, because shifting a promoted int of
  // 0x80 or more by 24 would reach the sign bit.
  return int32_t(b[off] | b[off + 1] << 8 | b[off + 2] << 16 | uint32_t(b[off + 3]) << 24);
}

TEST(Registros, ProfesorEnBlancoEsTodoCero) {
  Profesor p;
  EXPECT_EQ(Bytes(&p, sizeof p), std::vector<unsigned char>(124, 0));
}

TEST(Registros, AsignaturaEnBlancoTieneLosValoresDeUnRegistroNuevo) {
  // Dirty memory first: the constructor must also zero the padding.
  alignas(Asignatura) unsigned char memoria[sizeof(Asignatura)];
  std::memset(memoria, 0xAB, sizeof memoria);
  // Without parentheses, so that no value-initialisation can zero the memory first and hide
  // padding the constructor missed.
  auto* a = new (memoria) Asignatura;
  std::vector<unsigned char> esperado(424, 0);
  auto poner = [&](size_t off, int32_t v) { std::memcpy(&esperado[off], &v, 4); };
  poner(68, -1);  // profesor
  poner(80, -1);  // grupo
  poner(200, 1);  // maximodiario
  EXPECT_EQ(Bytes(a, sizeof *a), esperado);
}

TEST(Registros, LosCamposQuedanEnSusDesplazamientos) {
  Asignatura a;
  Ponercampo(a.nombre, u"Matemática");
  Ponercampo(a.division, u"26");
  a.profesor = 7;
  a.numero = 3;
  a.anio = 12;
  a.grupo = 311;
  a.disponibilidad[2][3] = kLibre;
  a.horasdisponibles = 1;
  a.horassemanales = 1;
  a.maximodiario = 2;
  a.contiguidad = kImperativa;
  a.marcas[5][8] = 100;
  auto b = Bytes(&a, sizeof a);
  EXPECT_EQ(b[0], 'M');
  EXPECT_EQ(b[10], 0xE1);  // "á" U+00E1 at unit 5
  EXPECT_EQ(b[60], '2');
  EXPECT_EQ(b[62], '6');
  EXPECT_EQ(b[64] | b[65], 0);  // third unit of a 2-character division
  EXPECT_EQ(Int32en(b, 68), 7);
  EXPECT_EQ(Int32en(b, 72), 3);
  EXPECT_EQ(Int32en(b, 76), 12);
  EXPECT_EQ(Int32en(b, 80), 311);
  // Rows hold 9 two-byte units, so [2][3] is unit 21, at byte 84 + 42 = 126.
  EXPECT_EQ(b[84 + 2 * (9 * 2 + 3)], '1');
  EXPECT_EQ(Int32en(b, 192), 1);
  EXPECT_EQ(Int32en(b, 196), 1);
  EXPECT_EQ(Int32en(b, 200), 2);
  EXPECT_EQ(Int32en(b, 204), 2);
  // [5][8] is element 5 * 9 + 8 = 53, at byte 420: the last four bytes of the record.
  EXPECT_EQ(Int32en(b, 208 + 4 * 53), 100);
}

TEST(Registros, UnNombreDe29CaracteresTerminaEnUnSoloNul) {
  Profesor p;
  std::u16string largo(29, u'x');
  // 31 characters go into 30 units, the last of which stays for the NUL.
  Ponercampo(p.apellido, largo + u"yz");  // longer texts are cut to 29
  auto b = Bytes(&p, sizeof p);
  for (int i = 0; i < 29; ++i) EXPECT_EQ(b[60 + 2 * i], 'x');
  EXPECT_EQ(b[60 + 58], 0);
  EXPECT_EQ(b[60 + 59], 0);
  EXPECT_EQ(Textodecampo(p.apellido), largo);
  Ponercampo(p.nombre, u"A");
  EXPECT_EQ(Textodecampo(p.nombre), u"A");
  // The units after the text must be zero too, not only the first one.
  for (int i = 1; i < 30; ++i) EXPECT_EQ(p.nombre[i], 0);
}

TEST(Registros, UnCampoSinNulSeLeeHastaSuFin) {
  Asignatura a;
  // With every unit filled, only the array's length can stop the read: 3 units here, 30 in the
  // name.
  for (auto& c : a.division) c = u'Q';  // as a record from elsewhere might hold
  for (auto& c : a.nombre) c = u'N';
  EXPECT_EQ(Textodecampo(a.division), u"QQQ");
  EXPECT_EQ(Textodecampo(a.nombre), std::u16string(30, u'N'));
}

TEST(Registros, UnaCopiaByteAByteEsIgualAlOriginal) {
  Asignatura a;
  Ponercampo(a.nombre, u"Historia");
  a.numero = 4;
  Asignatura b;
  std::memcpy(&b, &a, sizeof a);
  EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
}

TEST(Registros, Etiquetas) {
  Profesor p;
  Ponercampo(p.apellido, u"Pérez");
  Ponercampo(p.nombre, u"Ana");
  EXPECT_EQ(Etiquetadeprofesor(p), u"Pérez, Ana");
  Asignatura a;
  a.anio = 12;
  Ponercampo(a.division, u"C");
  EXPECT_EQ(Etiquetadegrupo(a), u"12º \"C\"");
}

}  // namespace
}  // namespace tarvelo
