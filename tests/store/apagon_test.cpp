// The power-cut model (tests/support/apagon.h) on small hand-written runs,
// before it judges the program: what a power cut may lose and what it may
// not, and a run recorded from the store's own calls.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "durable/reemplazo.h"
#include "store/protegidos.h"
#include "durable/sistema.h"
#include "tests/support/apagon.h"
#include "tests/support/carpetas.h"
#include "tests/support/grabacion.h"

namespace {

using namespace prueba::apagon;

// A tree as its paths: a file with its bytes as text, a folder as "/".
using Foto = std::map<std::string, std::string>;

void Fotografiar(const Arbol& a, int nodo, const std::string& ruta, Foto& f) {
  for (const auto& [nombre, hijo] : a.nodos.at(nodo).entradas) {
    const std::string r = ruta.empty() ? nombre : ruta + "/" + nombre;
    const Nodo& n = a.nodos.at(hijo);
    f[r] = n.carpeta ? "/" : std::string(n.bytes.begin(), n.bytes.end());
    if (n.carpeta) Fotografiar(a, hijo, r, f);
  }
}

Foto Fotode(const Arbol& a) {
  Foto f;
  Fotografiar(a, 0, "", f);
  return f;
}

// Every state a power cut right after operation `corte` may leave: each
// combination of its pending operations lost.
std::set<Foto> Tras(const Arbol& inicial, const std::vector<Operacion>& ops, std::size_t corte) {
  const std::vector<Unidad> p = Pendientes(inicial, ops).at(corte);
  std::set<Foto> r;
  for (std::size_t c = 0; c < (std::size_t(1) << p.size()); ++c) {
    std::vector<Unidad> perdidas;
    for (std::size_t j = 0; j < p.size(); ++j)
      if ((c >> j) & 1) perdidas.push_back(p[j]);
    r.insert(Fotode(Estadotras(inicial, ops, corte, perdidas)));
  }
  return r;
}

std::vector<unsigned char> B(const std::string& s) { return {s.begin(), s.end()}; }

// The operations whole units name, fragments aside.
std::vector<std::size_t> Operaciones(const std::vector<Unidad>& unidades) {
  std::vector<std::size_t> r;
  for (const Unidad& u : unidades) r.push_back(u.operacion);
  return r;
}

// The start every case shares: folders "d" (node 1) and "e" (node 2), in d
// the file "a" (node 3, "viejo") and "t" (node 4, "nuevo"), all durable.
Arbol Inicial() {
  Arbol a;
  a.nodos[1] = Nodo{true, 0700, {}, {{"a", 3}, {"t", 4}}};
  a.nodos[2] = Nodo{true, 0700, {}, {}};
  a.nodos[3] = Nodo{false, 0600, B("viejo"), {}};
  a.nodos[4] = Nodo{false, 0600, B("nuevo"), {}};
  a.nodos[0].entradas = {{"d", 1}, {"e", 2}};
  return a;
}

Operacion Op(Tipo t, std::string ruta, std::string destino = "", int nodo = -1) {
  Operacion o;
  o.tipo = t;
  o.ruta = std::move(ruta);
  o.destino = std::move(destino);
  o.nodo = nodo;
  return o;
}
Operacion Escribir(int nodo, std::int64_t posicion, const std::string& bytes) {
  Operacion o = Op(Tipo::escribir, "", "", nodo);
  o.posicion = posicion;
  o.bytes = B(bytes);
  return o;
}
Operacion Truncar(int nodo, std::int64_t tamano) {
  Operacion o = Op(Tipo::truncar, "", "", nodo);
  o.posicion = tamano;
  return o;
}
Operacion Datos(int nodo) { return Op(Tipo::sincronizardatos, "", "", nodo); }
Operacion Carpeta(int nodo) { return Op(Tipo::sincronizarcarpeta, "", "", nodo); }

const Foto kAntes = {{"d", "/"}, {"d/a", "viejo"}, {"d/t", "nuevo"}, {"e", "/"}};

Foto Con(Foto f, const std::map<std::string, std::string>& cambios, const std::vector<std::string>& sin = {}) {
  for (const auto& [r, b] : cambios) f[r] = b;
  for (const std::string& r : sin) f.erase(r);
  return f;
}

struct Caso {
  const char* que;
  std::vector<Operacion> ops;
  std::set<Foto> tras;  // the states a cut after the last operation may leave
};

TEST(Apagon, CadaCorteDejaLoDuraderoYCualquierPartePendiente) {
  const Foto renombrado = Con(kAntes, {{"d/a", "nuevo"}}, {"d/t"});
  const Foto movido = Con(kAntes, {{"e/s", "nuevo"}}, {"d/t"});
  const std::vector<Caso> casos = {
      {"bytes escritos sin fdatasync se pueden perder",
       {Escribir(3, 0, "VIE")},
       {kAntes, Con(kAntes, {{"d/a", "VIEjo"}})}},
      {"bytes escritos y luego fdatasync no se pierden",
       {Escribir(3, 0, "VIE"), Datos(3)},
       {Con(kAntes, {{"d/a", "VIEjo"}})}},
      {"el fdatasync de otro archivo no los guarda",
       {Escribir(3, 0, "VIE"), Datos(4)},
       {kAntes, Con(kAntes, {{"d/a", "VIEjo"}})}},
      {"un corte sin fdatasync se puede perder",
       {Truncar(3, 0)},
       {kAntes, Con(kAntes, {{"d/a", ""}})}},
      {"un rename sin fsync de su carpeta se puede deshacer",
       {Op(Tipo::renombrar, "d/t", "d/a")},
       {kAntes, renombrado}},
      {"un rename y el fsync de su carpeta no se deshacen",
       {Op(Tipo::renombrar, "d/t", "d/a"), Carpeta(1)},
       {renombrado}},
      {"el fsync del archivo no hace durable su nombre",
       {Op(Tipo::renombrar, "d/t", "d/a"), Datos(4), Op(Tipo::sincronizardatos, "", "", 3)},
       {kAntes, renombrado}},
      {"un movimiento entre carpetas necesita las dos, y va entero",
       {Op(Tipo::renombrar, "d/t", "e/s"), Carpeta(1)},
       {kAntes, movido}},
      {"con las dos carpetas sincronizadas queda",
       {Op(Tipo::renombrar, "d/t", "e/s"), Carpeta(2), Carpeta(1)},
       {movido}},
      {"un unlink sin fsync de su carpeta se puede deshacer",
       {Op(Tipo::borrar, "d/a")},
       {kAntes, Con(kAntes, {}, {"d/a"})}},
      {"un archivo nuevo con sus bytes durables pero no su nombre",
       {Op(Tipo::crear, "d/n", "", 9), Escribir(9, 0, "hola"), Datos(9)},
       {kAntes, Con(kAntes, {{"d/n", "hola"}})}},
      {"perdida la carpeta, lo creado en ella no esta aunque su nombre sea durable",
       {Op(Tipo::crearcarpeta, "e/c", "", 9), Op(Tipo::crear, "e/c/f", "", 10), Carpeta(9)},
       {kAntes, Con(kAntes, {{"e/c", "/"}, {"e/c/f", ""}})}},
      {"lo que ya no se puede hacer se salta: el rename de un nombre que no se creo",
       {Op(Tipo::crear, "d/n", "", 9), Op(Tipo::renombrar, "d/n", "e/m")},
       {kAntes, Con(kAntes, {{"d/n", ""}}), Con(kAntes, {{"e/m", ""}})}},
      {"un renameat2 no reemplaza el nombre que quedo",
       {Op(Tipo::borrar, "d/a"), Op(Tipo::renombrarsinreemplazar, "d/t", "d/a")},
       {kAntes, Con(kAntes, {}, {"d/a"}), renombrado}},
      {"un link sin fsync se puede deshacer; su unlink, aparte",
       {Op(Tipo::enlazar, "d/t", "e/s"), Op(Tipo::borrar, "d/t")},
       {kAntes, Con(kAntes, {{"e/s", "nuevo"}}), Con(kAntes, {}, {"d/t"}), movido}},
  };
  for (const Caso& c : casos) EXPECT_EQ(Tras(Inicial(), c.ops, c.ops.size() - 1), c.tras) << c.que;
}

// What no longer applies is skipped, and changes nothing.
TEST(Apagon, LoQueYaNoSePuedeHacerNoCambiaNada) {
  const struct {
    Operacion op;
    bool aplica;
  } casos[] = {
      {Op(Tipo::renombrar, "d/t", "d/a"), true},
      {Op(Tipo::renombrarsinreemplazar, "d/t", "d/a"), false},
      {Op(Tipo::renombrar, "d/x", "d/a"), false},
      {Op(Tipo::renombrar, "d/t", "e"), false},
      {Op(Tipo::renombrar, "d", "e/d"), true},
      {Op(Tipo::renombrar, "d", "d/a/b"), false},
      {Op(Tipo::crear, "d/a", "", 9), false},
      {Op(Tipo::crear, "x/a", "", 9), false},
      {Op(Tipo::crearcarpeta, "e/c", "", 9), true},
      {Op(Tipo::borrar, "d"), false},
      {Op(Tipo::borrarcarpeta, "d"), false},
      {Op(Tipo::borrarcarpeta, "e"), true},
      {Op(Tipo::borrar, "d/x"), false},
      {Op(Tipo::enlazar, "d/t", "e/s"), true},
      {Op(Tipo::enlazar, "d/t", "d/a"), false},
      {Op(Tipo::enlazar, "d", "e/s"), false},
  };
  for (const auto& c : casos) {
    Arbol a = Inicial();
    EXPECT_EQ(Aplicar(a, c.op), c.aplica) << c.op.ruta << " " << c.op.destino << " " << int(c.op.tipo);
    if (!c.aplica) {
      EXPECT_EQ(a.Texto(), Inicial().Texto()) << c.op.ruta;
    }
  }
}

// The bytes of a file follow the file, whatever its name is by then.
TEST(Apagon, LosBytesSiguenAlArchivoRenombrado) {
  const std::vector<Operacion> ops = {Op(Tipo::renombrar, "d/t", "e/s"), Carpeta(1), Carpeta(2),
                                      Escribir(4, 5, "!"), Datos(4)};
  EXPECT_EQ(Tras(Inicial(), ops, 4), (std::set<Foto>{Con(kAntes, {{"e/s", "nuevo!"}}, {"d/t"})}));
  EXPECT_EQ(Tras(Inicial(), ops, 3).size(), 2u);
}

// The start with "d/a" holding `bytes`.
Arbol Inicialcon(const std::string& bytes) {
  Arbol a = Inicial();
  a.nodos[3].bytes = B(bytes);
  return a;
}

std::string R(std::size_t n, char c) { return std::string(n, c); }

// A write not yet synced is torn along the disk's sectors: each sector it
// touches is kept or lost apart, a lost one keeping the bytes there before
// (zeros past the old end), and the file grows only as far as a kept fragment
// reaches.
TEST(Apagon, UnaEscrituraSinSincronizarSeRompePorSectores) {
  const struct {
    const char* que;
    std::string antes;
    std::vector<Operacion> ops;
    std::set<std::string> tras;  // the bytes of d/a a cut after the last operation may leave
  } casos[] = {
      {"dos sectores: cada uno de sus cuatro estados",
       R(1024, 'v'),
       {Escribir(3, 500, R(24, 'n'))},
       {R(1024, 'v'), R(500, 'v') + R(12, 'n') + R(512, 'v'), R(512, 'v') + R(12, 'n') + R(500, 'v'),
        R(500, 'v') + R(24, 'n') + R(500, 'v')}},
      {"dentro de un sector: un fragmento",
       R(1024, 'v'),
       {Escribir(3, 600, R(100, 'n'))},
       {R(1024, 'v'), R(600, 'v') + R(100, 'n') + R(324, 'v')}},
      {"un sector justo: un fragmento",
       R(1024, 'v'),
       {Escribir(3, 512, R(512, 'n'))},
       {R(1024, 'v'), R(512, 'v') + R(512, 'n')}},
      {"el fdatasync del archivo hace durables todos sus fragmentos",
       R(1024, 'v'),
       {Escribir(3, 500, R(24, 'n')), Datos(3)},
       {R(500, 'v') + R(24, 'n') + R(500, 'v')}},
      {"el fdatasync de otro archivo, ninguna",
       R(1024, 'v'),
       {Escribir(3, 500, R(24, 'n')), Datos(4)},
       {R(1024, 'v'), R(500, 'v') + R(12, 'n') + R(512, 'v'), R(512, 'v') + R(12, 'n') + R(500, 'v'),
        R(500, 'v') + R(24, 'n') + R(500, 'v')}},
      // From 600 to 1100 over [500, 512), [512, 1024) and [1024, 1100): the
      // size is 600 or the end of the last kept fragment; a lost fragment below it
      // keeps the old bytes, or zeros past 600.
      {"una escritura que alarga el archivo lo alarga hasta su ultimo fragmento guardado",
       R(600, 'v'),
       {Escribir(3, 500, R(600, 'n'))},
       {R(600, 'v'),
        R(500, 'v') + R(12, 'n') + R(88, 'v'),
        R(512, 'v') + R(512, 'n'),
        R(500, 'v') + R(524, 'n'),
        R(600, 'v') + R(424, '\0') + R(76, 'n'),
        R(500, 'v') + R(12, 'n') + R(88, 'v') + R(424, '\0') + R(76, 'n'),
        R(512, 'v') + R(588, 'n'),
        R(500, 'v') + R(600, 'n')}},
      {"un archivo vacio no crece si su unico fragmento se pierde",
       "",
       {Escribir(3, 0, R(100, 'n'))},
       {"", R(100, 'n')}},
      {"un corte es uno solo, entero o perdido",
       R(1024, 'v'),
       {Truncar(3, 10)},
       {R(1024, 'v'), R(10, 'v')}},
      // Two writes of one sector: the later kept and the earlier lost too.
      {"dos escrituras en un sector son fragmentos aparte",
       R(1024, 'v'),
       {Escribir(3, 0, "aaaa"), Escribir(3, 2, "bbbb")},
       {R(1024, 'v'), "aaaa" + R(1020, 'v'), "vvbbbb" + R(1018, 'v'), "aabbbb" + R(1018, 'v')}},
  };
  for (const auto& c : casos) {
    std::set<std::string> tras;
    for (const Foto& f : Tras(Inicialcon(c.antes), c.ops, c.ops.size() - 1)) tras.insert(f.at("d/a"));
    EXPECT_EQ(tras, c.tras) << c.que;
  }
}

// Sector k is the file's bytes [512k, 512k + 512), wherever the write begins.
TEST(Apagon, LosSectoresSeCuentanDesdeElPrincipioDelArchivo) {
  const struct {
    std::int64_t posicion;
    std::size_t cantidad;
    std::vector<Fragmento> fragmentos;
  } casos[] = {
      {8056, 424, {{8056, 8192}, {8192, 8480}}},  // a subject record across a page
      {4092, 124, {{4092, 4096}, {4096, 4216}}},  // a teacher record across a page
      {8200, 100, {{8200, 8300}}},
      {8480, 424, {{8480, 8704}, {8704, 8904}}},
      {512, 512, {{512, 1024}}},
      {511, 2, {{511, 512}, {512, 513}}},
      {0, 1536, {{0, 512}, {512, 1024}, {1024, 1536}}},
      {7, 0, {}},
  };
  for (const auto& c : casos) {
    const Operacion op = Escribir(3, c.posicion, R(c.cantidad, 'n'));
    EXPECT_EQ(Fragmentos(op), c.fragmentos) << c.posicion << "+" << c.cantidad;
    EXPECT_EQ(Pendientes(Inicial(), {op}).at(0).size(), c.fragmentos.size()) << c.posicion << "+" << c.cantidad;
  }
  EXPECT_EQ(Fragmentos(Truncar(3, 9000)), (std::vector<Fragmento>{Fragmento{}}));
  // The record at 8056 with its fragment past 8192 lost: new before 8192 only.
  const std::vector<Operacion> registro = {Escribir(3, 8056, R(424, 'n'))};
  const Arbol inicial = Inicialcon(R(9000, 'v'));
  EXPECT_EQ(Fotode(Estadotras(inicial, registro, 0, {{0, 1}})).at("d/a"),
            R(8056, 'v') + R(136, 'n') + R(808, 'v'));
  EXPECT_EQ(Textodeunidad(registro, {0, 1}), "1[8192,8480)");
  EXPECT_EQ(Textodeunidad({Escribir(3, 8200, "n"), Truncar(3, 0)}, {1, 0}), "2");
  EXPECT_EQ(Textodeunidad({Escribir(3, 8200, "n")}, {0, 0}), "1");
}

// The fragments of two writes are lost in any combination, each write's
// fragments apart from the other's, and a sync makes only its own file's last.
TEST(Apagon, LosFragmentosDeDosEscriturasSeCombinan) {
  Arbol inicial = Inicialcon(R(1024, 'v'));
  inicial.nodos[4].bytes = B(R(1024, 't'));
  const std::vector<Operacion> ops = {Escribir(3, 510, "AAAA"), Escribir(4, 1020, "BBBBBB"), Datos(4)};
  const std::string a[] = {R(1024, 'v'), R(510, 'v') + "AA" + R(512, 'v'), R(512, 'v') + "AA" + R(510, 'v'),
                           R(510, 'v') + "AAAA" + R(510, 'v')};
  // The second write makes d/t longer: its fragment past 1024 alone adds "BB".
  const std::string t[] = {R(1024, 't'), R(1020, 't') + "BBBB", R(1024, 't') + "BB", R(1020, 't') + "BBBBBB"};
  std::set<Foto> todas, sincronizado;
  for (const std::string& x : a) {
    sincronizado.insert(Con(kAntes, {{"d/a", x}, {"d/t", t[3]}}));
    for (const std::string& y : t) todas.insert(Con(kAntes, {{"d/a", x}, {"d/t", y}}));
  }
  EXPECT_EQ(Tras(inicial, ops, 1), todas);
  EXPECT_EQ(Tras(inicial, ops, 2), sincronizado);
  EXPECT_EQ(Pendientes(inicial, ops).at(1),
            (std::vector<Unidad>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
  EXPECT_EQ(Pendientes(inicial, ops).at(2), (std::vector<Unidad>{{0, 0}, {0, 1}}));
  // Every combination of the four, each state once.
  const Apagones r = Enumerar(inicial, ops);
  std::set<Foto> vistos;
  for (const Apagon& x : r.distintos) vistos.insert(Fotode(Estadotras(inicial, ops, x.corte, x.perdidas)));
  EXPECT_EQ(vistos, todas);
  EXPECT_EQ(r.distintos.size(), 16u);
}

// A write of more fragments than the limit is sampled: all kept, all lost,
// each fragment lost alone and each kept alone.
TEST(Apagon, UnaEscrituraDeMasFragmentosQueElLimiteSeMuestrea) {
  const Arbol inicial = Inicialcon(R(4096, 'v'));
  const std::vector<Operacion> pagina = {Escribir(3, 0, R(4096, 'n'))};
  const Apagones entera = Enumerar(inicial, pagina, {.unidades = 8, .alazar = 0, .semilla = 1, .sinleer = {}});
  EXPECT_TRUE(entera.muestreados.empty());
  EXPECT_EQ(entera.distintos.size(), 256u);
  const Apagones m = Enumerar(inicial, pagina, {.unidades = 7, .alazar = 0, .semilla = 1, .sinleer = {}});
  EXPECT_EQ(m.muestreados, (std::vector<std::size_t>{0}));
  std::set<std::string> vistos;
  for (const Apagon& x : m.distintos) vistos.insert(Fotode(Estadotras(inicial, pagina, 0, x.perdidas)).at("d/a"));
  std::set<std::string> esperados = {R(4096, 'v'), R(4096, 'n')};
  for (std::size_t k = 0; k < 8; ++k) {
    std::string solo = R(4096, 'n'), todasmenos = R(4096, 'v');
    std::fill_n(solo.begin() + std::ptrdiff_t(512 * k), 512, 'v');
    std::fill_n(todasmenos.begin() + std::ptrdiff_t(512 * k), 512, 'n');
    esperados.insert(solo);
    esperados.insert(todasmenos);
  }
  EXPECT_EQ(vistos, esperados);

  // Beside it two names made: every combination of the three operations
  // kept or lost whole is still there (the write kept whole with both names
  // lost is no sample of the units), and the units sampled.
  const std::vector<Operacion> tres = {pagina[0], Op(Tipo::crear, "d/n", "", 9), Op(Tipo::crear, "e/m", "", 10)};
  const Apagones t = Enumerar(inicial, tres, {.unidades = 7, .alazar = 0, .semilla = 1, .sinleer = {}});
  EXPECT_EQ(t.muestreados, (std::vector<std::size_t>{0, 1, 2}));
  EXPECT_TRUE(t.operacionesmuestreadas.empty());
  std::set<Foto> todos;
  for (const Apagon& x : t.distintos) todos.insert(Fotode(Estadotras(inicial, tres, x.corte, x.perdidas)));
  std::vector<Unidad> escritura;
  for (std::size_t k = 0; k < 8; ++k) escritura.push_back({0, k});
  for (int c = 0; c < 8; ++c) {
    std::vector<Unidad> perdidas;
    if (c & 1) perdidas = escritura;
    if (c & 2) perdidas.push_back({1, 0});
    if (c & 4) perdidas.push_back({2, 0});
    EXPECT_TRUE(todos.count(Fotode(Estadotras(inicial, tres, 2, perdidas)))) << c;
  }
  // Past the limit of operations too, they are sampled as well, and said to be.
  const Limites pocas = {.unidades = 7, .operaciones = 2, .alazar = 0, .semilla = 1, .sinleer = {}};
  EXPECT_EQ(Enumerar(inicial, tres, pocas).operacionesmuestreadas, (std::vector<std::size_t>{2}));
}

// Each state is started once, however many cuts leave it; a cut with more
// pending operations than the limit is sampled and said to be.
TEST(Apagon, LosEstadosIgualesSeCuentanUnaVezYLosMuchosSeMuestrean) {
  const std::vector<Operacion> renombre = {Op(Tipo::renombrar, "d/t", "d/a"), Datos(3), Carpeta(1)};
  const Apagones r = Enumerar(Inicial(), renombre);
  EXPECT_EQ(r.distintos.size(), 2u);
  EXPECT_EQ(r.probados, 2u + 2u + 1u);
  EXPECT_TRUE(r.muestreados.empty());
  std::set<Foto> vistos;
  for (const Apagon& a : r.distintos) vistos.insert(Fotode(Estadotras(Inicial(), renombre, a.corte, a.perdidas)));
  EXPECT_EQ(vistos, (std::set<Foto>{kAntes, Con(kAntes, {{"d/a", "nuevo"}}, {"d/t"})}));
  // The folder synced last: only the rename is left when the run has ended.
  EXPECT_FALSE(r.distintos[0].final == r.distintos[1].final);
  for (const Apagon& a : r.distintos)
    EXPECT_EQ(a.final, Fotode(Estadotras(Inicial(), renombre, a.corte, a.perdidas)) != kAntes);

  // Fourteen writes of one byte each, none synced: the 13th and 14th cuts
  // have more than twelve pending.
  std::vector<Operacion> muchas;
  for (int i = 0; i < 14; ++i) muchas.push_back(Escribir(3, 10 + i, "x"));
  const Apagones m =
      Enumerar(Inicial(), muchas, {.unidades = 12, .operaciones = 12, .alazar = 20, .semilla = 1, .sinleer = {}});
  EXPECT_EQ(m.muestreados, (std::vector<std::size_t>{12, 13}));
  // The last cut: nothing lost, each one lost alone, all but the last lost;
  // all lost is the start, seen at the first cut already, and the last one
  // lost alone the 13th cut with nothing lost.
  std::set<std::vector<std::size_t>> perdidas;
  for (const Apagon& a : m.distintos)
    if (a.corte == 13) perdidas.insert(Operaciones(a.perdidas));
  EXPECT_TRUE(perdidas.count({}));
  EXPECT_TRUE(perdidas.count({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  for (std::size_t j = 0; j < 13; ++j) EXPECT_TRUE(perdidas.count({j})) << j;
  // Up to the 12th every combination: each set of the first twelve bytes once.
  EXPECT_GT(m.distintos.size(), 4096u);
}

// A folder "datos/d" made under `entorno` holding the file "a" with `texto`,
// the calls on "datos" recorded from here on; the folder, ending in no "/".
std::string Grabarcarpetacon(const prueba::Entornotemporal& entorno, const std::string& texto) {
  const std::string carpeta = entorno.Raiz() + "/datos/d";
  EXPECT_TRUE(tarvelo::Creardirectorioprotegido(entorno.Raiz() + "/datos/"));
  EXPECT_TRUE(tarvelo::Creardirectorioprotegido(carpeta + "/"));
  prueba::Escribirtexto(carpeta + "/a", texto);
  Empezargrabacion(entorno.Raiz(), {"datos"});
  return carpeta;
}

// A replace recorded from the store's own calls: the model sees a new file,
// its bytes synced, the rename and its folder synced; no cut leaves the file
// without its old bytes or its new ones, and after the last call only the new.
TEST(Apagon, UnReemplazoGrabadoDejaElViejoOElNuevo) {
  prueba::Entornotemporal entorno;
  const std::string carpeta = Grabarcarpetacon(entorno, "viejo");
  ASSERT_EQ(tarvelo::Reemplazararchivo(carpeta + "/a", "nuevo", 5), 0);
  // A write through a file held open, and outside the recorded folders.
  const int fd = tarvelo::sistema::Abrir((carpeta + "/a").c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(tarvelo::sistema::Escribiren(fd, "N", 1, 0), 1);
  close(fd);
  const int fuera = tarvelo::sistema::Abrir((entorno.Raiz() + "/f").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(fuera, 0);
  close(fuera);
  const std::string archivo = entorno.Raiz() + "/grabacion";
  ASSERT_TRUE(Terminargrabacion(archivo));
  const std::optional<Grabacion> g = Leergrabacion(archivo);
  ASSERT_TRUE(g);
  const Registro r = Modelar(*g);
  std::vector<Tipo> tipos;
  for (const Operacion& o : r.operaciones) tipos.push_back(o.tipo);
  EXPECT_EQ(tipos, (std::vector<Tipo>{Tipo::crear, Tipo::modo, Tipo::escribir, Tipo::sincronizardatos,
                                      Tipo::renombrar, Tipo::sincronizarcarpeta, Tipo::escribir, Tipo::nada}));
  ASSERT_EQ(r.avisos.size(), 1u);
  EXPECT_NE(r.avisos[0].find("fuera de las carpetas"), std::string::npos);
  EXPECT_EQ(r.operaciones[6].nodo, r.operaciones[0].nodo);
  std::set<std::string> contenidos;
  for (const Apagon& a : Enumerar(r.inicial, r.operaciones).distintos)
    contenidos.insert(Fotode(Estadotras(r.inicial, r.operaciones, a.corte, a.perdidas)).at("datos/d/a"));
  EXPECT_EQ(contenidos, (std::set<std::string>{"viejo", "nuevo", "Nuevo"}));
  // Once the folder is synced, the rename holds.
  const std::set<Foto> sincronizado = Tras(r.inicial, r.operaciones, 5);
  ASSERT_EQ(sincronizado.size(), 1u);
  EXPECT_EQ(sincronizado.begin()->at("datos/d/a"), "nuevo");
  // Written out, the tree is what the model holds.
  const Arbol fin = Estadotras(r.inicial, r.operaciones, r.operaciones.size() - 1, {});
  fin.Escribiren(entorno.Raiz() + "/otra", {"datos"});
  EXPECT_EQ(prueba::Instantanea(entorno.Raiz() + "/otra/datos/"),
            (std::map<std::string, std::vector<unsigned char>>{{"d/", {}}}));
  EXPECT_EQ(prueba::Instantanea(entorno.Raiz() + "/otra/datos/d/"),
            (std::map<std::string, std::vector<unsigned char>>{{"a", B("Nuevo")}}));
}

// A file of the user's recorded as the program makes it: without a name,
// written and synced, then named and renamed over the old one. The nameless
// file never shows; a cut leaves the old file or the new one whole, at most
// with the new one beside it under its temporary name; once the folder is
// synced, only the new one.
TEST(Apagon, UnArchivoSinNombreSoloSeVeConSuNombre) {
  prueba::Entornotemporal entorno;
  const std::string carpeta = Grabarcarpetacon(entorno, "viejo");
  ASSERT_EQ(tarvelo::Reemplazararchivodelusuario(carpeta + "/a", "nuevo", 5).error, 0);
  const std::string archivo = entorno.Raiz() + "/grabacion";
  ASSERT_TRUE(Terminargrabacion(archivo));
  const std::optional<Grabacion> g = Leergrabacion(archivo);
  ASSERT_TRUE(g);
  const Registro r = Modelar(*g);
  EXPECT_TRUE(r.avisos.empty());
  std::vector<Tipo> tipos;
  for (const Operacion& o : r.operaciones) tipos.push_back(o.tipo);
  EXPECT_EQ(tipos, (std::vector<Tipo>{Tipo::crearsinnombre, Tipo::escribir, Tipo::modo, Tipo::sincronizardatos,
                                      Tipo::enlazarnodo, Tipo::renombrar, Tipo::sincronizarcarpeta}));
  std::set<Foto> estados;
  for (const Apagon& a : Enumerar(r.inicial, r.operaciones).distintos)
    estados.insert(Fotode(Estadotras(r.inicial, r.operaciones, a.corte, a.perdidas)));
  const std::string temporal = r.operaciones[4].destino;
  EXPECT_EQ(estados, (std::set<Foto>{
                         {{"datos", "/"}, {"datos/d", "/"}, {"datos/d/a", "viejo"}},
                         {{"datos", "/"}, {"datos/d", "/"}, {"datos/d/a", "viejo"}, {temporal, "nuevo"}},
                         {{"datos", "/"}, {"datos/d", "/"}, {"datos/d/a", "nuevo"}},
                     }));
  EXPECT_TRUE(tarvelo::Esnombretemporal(temporal.substr(8)));
  const std::set<Foto> sincronizado = Tras(r.inicial, r.operaciones, 6);
  EXPECT_EQ(sincronizado, (std::set<Foto>{{{"datos", "/"}, {"datos/d", "/"}, {"datos/d/a", "nuevo"}}}));
}

}  // namespace
