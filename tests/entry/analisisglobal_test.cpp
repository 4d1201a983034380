#include "entry/analisisglobal.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <vector>

#include "store/errores.h"
#include "tests/support/registros.h"

namespace tarvelo {
namespace {

Asignatura Nombrada(std::u16string_view nombre, std::int32_t profesor, std::int32_t grupo) {
  Asignatura a;
  Ponercampo(a.nombre, nombre);
  a.profesor = profesor;
  a.grupo = grupo;
  a.numero = 1;
  a.horassemanales = 3;
  for (int s : {0, 1, 2, 10}) a.disponibilidad[s / 9][s % 9] = kLibre;
  return a;
}

Tabladeasignaturas Tabla(std::vector<Asignatura> registros) {
  Tabladeasignaturas t;
  t.cantidad = std::int32_t(registros.size());
  t.registros = std::move(registros);
  t.liberada = false;
  return t;
}

TEST(Analisisglobal, MismoNombre) {
  struct {
    std::u16string_view a, b;
    bool igual;
  } casos[] = {
      {u"Historia", u"HISTORIA", true},   {u"Historia", u"historia", true},
      {u"Física", u"FÍSICA", false},      {u"Física", u"FíSICA", true},
      {u"Historia", u"Historia I", false}, {u"", u"", true},
      {u"Ñandú", u"ñandú", false},        {u"[a]", u"{A}", false},
      // The bounds of the letters that fold: A and Z fold, the characters
      // beside them in the code ("@" and "`", "[" and "{") do not.
      {u"Arte", u"arte", true},           {u"Zoología", u"zoología", true},
      {u"AZ", u"az", true},               {u"@", u"`", false},
  };
  for (const auto& c : casos) {
    Asignatura x, y;
    Ponercampo(x.nombre, c.a);
    Ponercampo(y.nombre, c.b);
    EXPECT_EQ(Mismonombredeasignatura(x.nombre, y.nombre), c.igual);
  }
  // Thirty units without an end, as a file from elsewhere may hold them: read
  // no further than the field.
  Asignatura x, y;
  for (std::size_t i = 0; i < kLargonombre; ++i) x.nombre[i] = u'a', y.nombre[i] = u'A';
  EXPECT_TRUE(Mismonombredeasignatura(x.nombre, y.nombre));
  y.nombre[29] = u'b';
  EXPECT_FALSE(Mismonombredeasignatura(x.nombre, y.nombre));
  // What follows the end plays no part.
  Asignatura u, v;
  Ponercampo(u.nombre, u"Arte");
  Ponercampo(v.nombre, u"Arte");
  v.nombre[10] = u'z';
  EXPECT_TRUE(Mismonombredeasignatura(u.nombre, v.nombre));
}

TEST(Analisisglobal, CambioDeUnaAsignaturaGuardada) {
  const Tabladeasignaturas t = Tabla({Nombrada(u"Arte", 1, 52), Nombrada(u"HISTORIA", 1, 53),
                                      Nombrada(u"Historia", 1, 53), Nombrada(u"Historia", 2, 53),
                                      Nombrada(u"Historia", 1, 54)});
  struct {
    std::u16string_view nombre;
    std::int32_t profesor, grupo, posicion;
  } casos[] = {
      {u"historia", 1, 53, 1},  // the first of two that match
      {u"Historia", 2, 53, 3},  {u"Historia", 1, 54, 4}, {u"Historia", 3, 53, -1},
      {u"Historia", 1, 55, -1}, {u"Arte", 1, 53, -1},    {u"Música", 1, 52, -1},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(Buscarasignaturaigual(t, Nombrada(c.nombre, c.profesor, c.grupo)), c.posicion)
        << std::string(c.nombre.begin(), c.nombre.end());
  }
  // Only the entries the table counts, and none of a freed table.
  Tabladeasignaturas corta = t;
  corta.cantidad = 1;
  EXPECT_EQ(Buscarasignaturaigual(corta, Nombrada(u"Historia", 1, 53)), -1);
  corta.cantidad = 100;
  EXPECT_EQ(Buscarasignaturaigual(corta, Nombrada(u"Historia", 2, 53)), 3);
  Tabladeasignaturas liberada = t;
  liberada.liberada = true;
  EXPECT_EQ(Buscarasignaturaigual(liberada, Nombrada(u"Historia", 1, 53)), -1);
  EXPECT_EQ(Buscarasignaturaigual(Tabladeasignaturas{}, Nombrada(u"Historia", 1, 53)), -1);
}

Mascara Bloqueadas(int libres) {
  Mascara m;
  m.fill(1);
  for (int s = 0; s < libres; ++s) m[std::size_t(53 - s)] = 0;
  return m;
}

// While the mask is worked out the table holds the record at its end and a
// subject being changed is set aside; afterwards it is as before,
// byte for byte, whatever the mask said.
TEST(Analisisglobal, LaTablaVuelveAEstarComoEstaba) {
  const Tabladeasignaturas antes =
      Tabla({Nombrada(u"Arte", 1, 52), Nombrada(u"Historia", 1, 53), Nombrada(u"Música", 2, 52)});
  const std::vector<unsigned char> bytes = prueba::Bytesde(antes.registros);
  const Asignatura registro = Nombrada(u"Historia", 1, 53);
  for (std::int32_t cambio : {-1, 1}) {
    for (int libres : {0, 1, 54}) {
      SCOPED_TRACE(cambio * 100 + libres);
      Tabladeasignaturas t = antes;
      int llamadas = 0;
      const std::int32_t r = Analisisglobal(t, registro, cambio, [&] {
        ++llamadas;
        EXPECT_EQ(t.cantidad, 4);
        EXPECT_EQ(t.registros.size(), 4u);
        EXPECT_FALSE(t.liberada);
        EXPECT_EQ(std::memcmp(&t.registros[3], &registro, sizeof registro), 0);
        for (std::size_t i = 0; i < 3; ++i) {
          if (std::int32_t(i) != cambio) {
            EXPECT_EQ(std::memcmp(&t.registros[i], &antes.registros[i], sizeof registro), 0);
            continue;
          }
          // The subject being changed counts for nothing: no hours, no periods.
          EXPECT_EQ(t.registros[i].horassemanales, 0);
          for (int c = 0; c < kCeldas; ++c) EXPECT_EQ(t.registros[i].disponibilidad[c / 9][c % 9], 0);
        }
        return Bloqueadas(libres);
      });
      EXPECT_EQ(r, libres);
      EXPECT_EQ(llamadas, 1);
      EXPECT_EQ(t.cantidad, 3);
      EXPECT_FALSE(t.liberada);
      EXPECT_EQ(prueba::Bytesde(t.registros), bytes);
    }
  }
}

TEST(Analisisglobal, UnaTablaVaciaVeSoloLaAsignatura) {
  Tabladeasignaturas t;  // never read: freed, no entries
  const Asignatura registro = Nombrada(u"Arte", 1, 0);
  const std::int32_t r = Analisisglobal(t, registro, -1, [&] {
    EXPECT_EQ(t.cantidad, 1);
    EXPECT_EQ(t.registros.size(), 1u);
    return Bloqueadas(1);
  });
  EXPECT_EQ(r, 1);
  EXPECT_TRUE(t.registros.empty());
  EXPECT_EQ(t.cantidad, 0);
  EXPECT_TRUE(t.liberada);
}

// A failure while the temporary entry and the exchange exist passes on with
// the table already restored.
TEST(Analisisglobal, UnFalloDejaLaTablaComoEstaba) {
  const Tabladeasignaturas antes = Tabla({Nombrada(u"Arte", 1, 52), Nombrada(u"Historia", 1, 53)});
  const std::vector<unsigned char> bytes = prueba::Bytesde(antes.registros);
  for (std::int32_t cambio : {-1, 0, 1}) {
    Tabladeasignaturas t = antes;
    EXPECT_THROW(Analisisglobal(t, Nombrada(u"Historia", 1, 53), cambio,
                                []() -> Mascara { throw Error(u"falla"); }),
                 Error);
    EXPECT_EQ(t.cantidad, 2);
    EXPECT_EQ(prueba::Bytesde(t.registros), bytes);
    EXPECT_THROW(Analisisglobal(t, Nombrada(u"Historia", 1, 53), cambio,
                                []() -> Mascara { throw std::bad_alloc(); }),
                 std::bad_alloc);
    EXPECT_EQ(t.cantidad, 2);
    EXPECT_EQ(prueba::Bytesde(t.registros), bytes);
  }
}

// The subject being changed at each end of the table is set aside, every one
// of its slots to the last (Saturday's ninth period) included; the position
// just past the table's entries is not a subject of the table and sets aside
// nothing (the temporary entry sits there while the mask is worked out).
TEST(Analisisglobal, LaAsignaturaCambiadaEnLosExtremosDeLaTabla) {
  std::vector<Asignatura> registros = {Nombrada(u"Arte", 1, 52), Nombrada(u"Historia", 1, 53),
                                       Nombrada(u"Música", 2, 52)};
  for (Asignatura& a : registros) a.disponibilidad[5][8] = kLibre;
  const Tabladeasignaturas antes = Tabla(registros);
  const Asignatura registro = Nombrada(u"Química", 1, 53);
  for (std::int32_t cambio : {0, 2, 3}) {
    SCOPED_TRACE(cambio);
    Tabladeasignaturas t = antes;
    Analisisglobal(t, registro, cambio, [&] {
      for (std::size_t i = 0; i < 4; ++i) {
        const Asignatura& a = t.registros[i];
        const Asignatura& esperado = i < 3 ? antes.registros[i] : registro;
        if (std::int32_t(i) != cambio || i == 3) {
          EXPECT_EQ(std::memcmp(&a, &esperado, sizeof a), 0) << i;
          continue;
        }
        EXPECT_EQ(a.horassemanales, 0);
        for (int c = 0; c < kCeldas; ++c) EXPECT_EQ(a.disponibilidad[c / 9][c % 9], 0) << c;
      }
      return Bloqueadas(1);
    });
    EXPECT_EQ(prueba::Bytesde(t.registros), prueba::Bytesde(antes.registros));
  }
}

// A position outside the table (a stale one) exchanges nothing.
TEST(Analisisglobal, UnaPosicionFueraDeLaTablaNoSeCambia) {
  const Tabladeasignaturas antes = Tabla({Nombrada(u"Arte", 1, 52)});
  Tabladeasignaturas t = antes;
  EXPECT_EQ(Analisisglobal(t, Nombrada(u"Arte", 1, 52), 5, [&] {
              EXPECT_EQ(t.registros[0].horassemanales, 3);
              return Bloqueadas(2);
            }),
            2);
  EXPECT_EQ(prueba::Bytesde(t.registros), prueba::Bytesde(antes.registros));
}

}  // namespace
}  // namespace tarvelo
