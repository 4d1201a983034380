// A file the user saves where he chose: through links the file they lead to
// is replaced, in its own folder, and the links stay; a new file is what
// open(..., 0666) makes there (umask, default ACL, a set-group-id folder's
// group); one replaced keeps its mode and group; one he may not write is
// refused and left as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "durable/destino.h"
#include "durable/reemplazo.h"
#include "durable/sistema.h"
#include "tests/support/carpetas.h"
#include "tests/support/procesos.h"
#include "tests/support/soloroot.h"
#include "tests/support/vigilancia.h"

namespace tarvelo {
namespace {

namespace fs = std::filesystem;

class Delusuario : public prueba::ConEntorno {
 protected:
  void SetUp() override {
    ASSERT_EQ(mkdir(carpeta.c_str(), 0755), 0);
    ASSERT_EQ(mkdir((carpeta + "real").c_str(), 0755), 0);
  }
  std::string carpeta = entorno.Raiz() + "/elegida/";

  static Resultadodereemplazo Guardar(const std::string& ruta, const std::string& texto) {
    return Reemplazararchivodelusuario(ruta, texto.data(), texto.size());
  }
  static std::string Texto(const std::string& ruta) {
    const std::vector<unsigned char> b = prueba::Leerbytes(ruta);
    return {b.begin(), b.end()};
  }
  static std::string Vinculo(const std::string& ruta) {
    std::error_code e;
    return fs::is_symlink(fs::symlink_status(ruta, e)) ? fs::read_symlink(ruta, e).string() : "";
  }
  // Every entry under the folder, links as links, with its kind.
  std::vector<std::string> Entradas() const {
    std::vector<std::string> r;
    for (const auto& e : fs::recursive_directory_iterator(carpeta))
      r.push_back(e.path().string().substr(carpeta.size()) + (e.is_symlink() ? " ->" : ""));
    std::sort(r.begin(), r.end());
    return r;
  }
};

const Resultadodereemplazo kHecho{0, true, Rechazo::ninguno};

// The links given (name, then the text it holds), the name chosen, and the
// file the save must write; the link's target held "viejo" with mode 0640.
TEST_F(Delusuario, ElGuardadoLlegaAlArchivoDelEnlace) {
  struct Caso {
    const char* que;
    std::vector<std::pair<std::string, std::string>> vinculos;
    std::string elegido, escrito;
    bool existia = true;
  };
  const std::string abs = carpeta + "real/destino.tvl";
  const Caso casos[] = {
      {"a un archivo", {{"enlace.tvl", "real/destino.tvl"}}, "enlace.tvl", "real/destino.tvl"},
      {"absoluto", {{"enlace.tvl", abs}}, "enlace.tvl", "real/destino.tvl"},
      {"en cadena, cada uno desde su carpeta",
       {{"uno.tvl", "real/dos.tvl"}, {"real/dos.tvl", "../tres.tvl"}, {"tres.tvl", "real/destino.tvl"}},
       "uno.tvl", "real/destino.tvl"},
      // ".." is taken where the link really is, not where the path says.
      {"relativo en una carpeta enlazada",
       {{"sub/atajo", "../real"}, {"real/enlace.tvl", "../otra/destino.tvl"}},
       "sub/atajo/enlace.tvl", "otra/destino.tvl"},
      {"colgante: se crea a donde lleva", {{"enlace.tvl", "real/nuevo.tvl"}}, "enlace.tvl", "real/nuevo.tvl",
       false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    fs::remove_all(carpeta);
    SetUp();
    fs::create_directories(carpeta + "sub");
    fs::create_directories(carpeta + "otra");
    if (c.existia) {
      prueba::Escribirtexto(carpeta + c.escrito, "viejo");
      ASSERT_EQ(chmod((carpeta + c.escrito).c_str(), 0640), 0);
    }
    for (const auto& [nombre, texto] : c.vinculos) ASSERT_EQ(symlink(texto.c_str(), (carpeta + nombre).c_str()), 0);
    prueba::Conmascara mascara(022);
    std::vector<std::string> antes = Entradas();
    EXPECT_EQ(Guardar(carpeta + c.elegido, "nuevo"), kHecho);
    EXPECT_EQ(Texto(carpeta + c.escrito), "nuevo");
    EXPECT_EQ(prueba::Permisos(carpeta + c.escrito), c.existia ? 0640u : 0644u);
    for (const auto& [nombre, texto] : c.vinculos) EXPECT_EQ(Vinculo(carpeta + nombre), texto) << nombre;
    // Nothing else made, nothing left beside it.
    if (!c.existia) antes.push_back(c.escrito), std::sort(antes.begin(), antes.end());
    EXPECT_EQ(Entradas(), antes);
  }
}

// Links that lead nowhere a file can be written: told, nothing made.
TEST_F(Delusuario, UnEnlaceSinSalidaSeDice) {
  ASSERT_EQ(mkfifo((carpeta + "real/tubo").c_str(), 0644), 0);
  struct Caso {
    const char* que;
    std::vector<std::pair<std::string, std::string>> vinculos;
    Resultadodereemplazo esperado;
  };
  std::vector<std::pair<std::string, std::string>> larga, justa;
  for (int i = 0; i <= kMaximodevinculos; ++i)
    larga.push_back({"l" + std::to_string(i), "l" + std::to_string(i + 1)});
  for (int i = 0; i < kMaximodevinculos; ++i)
    justa.push_back({"l" + std::to_string(i), "l" + std::to_string(i + 1)});
  const Caso casos[] = {
      {"un ciclo", {{"l0", "otro"}, {"otro", "l0"}}, {ELOOP, false, Rechazo::ninguno}},
      {"una cadena de más de 40", larga, {ELOOP, false, Rechazo::ninguno}},
      {"una cadena de 40", justa, kHecho},
      {"a una carpeta que no existe", {{"l0", "no/hay/x.tvl"}}, {ENOENT, false, Rechazo::ninguno}},
      {"a una carpeta", {{"l0", "real"}}, {EISDIR, false, Rechazo::noesarchivo}},
      {"a una tubería", {{"l0", "real/tubo"}}, {EINVAL, false, Rechazo::noesarchivo}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    for (const auto& [nombre, texto] : c.vinculos) ASSERT_EQ(symlink(texto.c_str(), (carpeta + nombre).c_str()), 0);
    std::vector<std::string> antes = Entradas();
    EXPECT_EQ(Guardar(carpeta + "l0", "nuevo"), c.esperado);
    if (c.esperado.enlugar) {
      EXPECT_EQ(Texto(carpeta + "l" + std::to_string(kMaximodevinculos)), "nuevo");
      fs::remove(carpeta + "l" + std::to_string(kMaximodevinculos));
    }
    EXPECT_EQ(Entradas(), antes);
    for (const auto& [nombre, texto] : c.vinculos) fs::remove(carpeta + nombre);
  }
}

// The ACL a file has, as its extended attribute's bytes ("" for none).
std::string Acl(const std::string& ruta) {
  std::string b(4096, '\0');
  const ssize_t n = getxattr(ruta.c_str(), "system.posix_acl_access", b.data(), b.size());
  return n > 0 ? b.substr(0, std::size_t(n)) : "";
}

// A new file under each umask, in a plain folder, one with a default ACL and
// one whose files take its group: what open(..., 0666) makes there.
TEST_F(Delusuario, ElArchivoNuevoEsComoLoHaceOpen) {
  const std::string simple = carpeta + "simple/", conacl = carpeta + "acl/", grupo = carpeta + "grupo/";
  for (const std::string& c : {simple, conacl, grupo}) ASSERT_EQ(mkdir(c.c_str(), 0777), 0);
  ASSERT_EQ(std::system(("setfacl -d -m u::rw,g::rw,o::r,g:100:rw,m::rw '" + conacl + "'").c_str()), 0)
      << "setfacl (Debian's acl) is needed";
  if (geteuid() == 0) {
    ASSERT_EQ(chown(grupo.c_str(), uid_t(-1), 100), 0);
  }
  ASSERT_EQ(chmod(grupo.c_str(), 02777), 0);
  for (unsigned m : {000u, 022u, 027u, 077u}) {
    prueba::Conmascara mascara(m);
    for (const std::string& c : {simple, conacl, grupo}) {
      SCOPED_TRACE(c + " umask " + std::to_string(m));
      const std::string referencia = c + "open" + std::to_string(m), nuevo = c + "nuevo" + std::to_string(m);
      const int fd = open(referencia.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
      ASSERT_GE(fd, 0);
      close(fd);
      EXPECT_EQ(Guardar(nuevo, "nuevo"), kHecho);
      struct stat r, n;
      ASSERT_EQ(stat(referencia.c_str(), &r), 0);
      ASSERT_EQ(stat(nuevo.c_str(), &n), 0);
      EXPECT_EQ(n.st_mode, r.st_mode);
      EXPECT_EQ(n.st_gid, r.st_gid);
      EXPECT_EQ(Acl(nuevo), Acl(referencia));
      if (c == simple) {
        EXPECT_EQ(n.st_mode & 07777, 0666 & ~m);
      }
      if (c == conacl) {
        EXPECT_NE(Acl(nuevo), "");
      }
    }
  }
}

// A file replaced keeps its mode and group, where the user may give it: a
// refusal of the group is no failure.
TEST_F(Delusuario, ElReemplazadoConservaModoYGrupo) {
  PRUEBA_SOLO_ROOT("it gives a file another group");
  const std::string ruta = carpeta + "real/a.tvl";
  for (bool refusado : {false, true}) {
    SCOPED_TRACE(refusado ? "grupo refusado" : "grupo dado");
    prueba::Escribirtexto(ruta, "viejo");
    ASSERT_EQ(chown(ruta.c_str(), uid_t(-1), 100), 0);
    ASSERT_EQ(chmod(ruta.c_str(), 0640), 0);
    prueba::Vigilanciacon fallar([&](sistema::Llamada& l) {
      return refusado && std::string_view(l.nombre) == "fchown" ? EPERM : 0;
    });
    EXPECT_EQ(Guardar(ruta, "nuevo"), kHecho);
    struct stat st;
    ASSERT_EQ(stat(ruta.c_str(), &st), 0);
    EXPECT_EQ(st.st_gid, refusado ? 0u : 100u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Texto(ruta), "nuevo");
  }
}

// Whether the file is replaced, by its owner, group and mode: the write bit
// of the class the user is in, for root as for anyone.
TEST_F(Delusuario, UnArchivoQueNoSePuedeEscribirNoSeReemplaza) {
  PRUEBA_SOLO_ROOT("it makes files of other owners");
  struct Caso {
    uid_t propietario;
    gid_t grupo;
    unsigned modo;
    bool rechazado;
  };
  const Caso casos[] = {
      {0, 0, 0444, true},       {0, 0, 0644, false},      {0, 0, 0464, true},      {1234, 0, 0664, false},
      {1234, 0, 0644, true},    {1234, 4321, 0646, false}, {1234, 4321, 0664, true},
  };
  const std::string ruta = carpeta + "real/a.tvl";
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.propietario) + ":" + std::to_string(c.grupo) + " " + std::to_string(c.modo));
    prueba::Escribirtexto(ruta, "viejo");
    ASSERT_EQ(chown(ruta.c_str(), c.propietario, c.grupo), 0);
    ASSERT_EQ(chmod(ruta.c_str(), c.modo), 0);
    const std::vector<std::string> antes = Entradas();
    const Resultadodereemplazo r = Guardar(ruta, "nuevo");
    const Resultadodereemplazo rechazo{EACCES, false, Rechazo::sololectura};
    EXPECT_EQ(r, c.rechazado ? rechazo : kHecho);
    EXPECT_EQ(Texto(ruta), c.rechazado ? "viejo" : "nuevo");
    EXPECT_EQ(prueba::Permisos(ruta), c.modo);
    EXPECT_EQ(Entradas(), antes);
  }
}

// A user who is not root is judged by the system, which says the same.
TEST_F(Delusuario, SinPrivilegiosElSistemaJuzga) {
  ASSERT_EQ(chmod(entorno.Raiz().c_str(), 0755), 0);
  ASSERT_EQ(chmod(carpeta.c_str(), 0777), 0);
  const prueba::Salidasinprivilegios s = prueba::Sinprivilegios([&] {
    std::string r;
    for (unsigned modo : {0444u, 0644u}) {
      const std::string ruta = carpeta + "propio" + std::to_string(modo);
      prueba::Escribirtexto(ruta, "viejo");
      chmod(ruta.c_str(), modo);
      const Resultadodereemplazo x = Guardar(ruta, "nuevo");
      r += std::to_string(x.error) + (x.rechazo == Rechazo::sololectura ? " rechazado " : " ") + Texto(ruta) + "\n";
    }
    return r;
  });
  ASSERT_TRUE(s.soltado);
  ASSERT_TRUE(s.texto);
  EXPECT_EQ(*s.texto, std::to_string(EACCES) + " rechazado viejo\n0 nuevo\n");
}

}  // namespace
}  // namespace tarvelo
