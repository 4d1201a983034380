// A file the user saves over keeps whose it is and what is noted on it: its
// owner (only root may give the new file to another user, so a save over
// another's file is refused, the owner named, before a byte is written),
// and its user extended attributes (user.*), as cp keeps them, beside its
// mode, group and ACL.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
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

}  // namespace

void PrintTo(const Resultadodereemplazo& r, std::ostream* os) {
  *os << "{" << r.error << ", " << r.enlugar << ", " << int(r.rechazo) << ", \"" << r.carpeta << "\", \""
      << r.propietario << "\"}";
}

namespace {

const Resultadodereemplazo kHecho{0, true, Rechazo::ninguno, "", ""};

// A user id no account has, and one whose name the system knows.
constexpr uid_t kSinnombre = 4321;

class Propietario : public prueba::ConEntorno {
 protected:
  void SetUp() override { ASSERT_EQ(mkdir(carpeta.c_str(), 0755), 0); }
  std::string carpeta = entorno.Raiz() + "/compartida/";

  static Resultadodereemplazo Guardar(const std::string& ruta, const std::string& texto) {
    return Reemplazararchivodelusuario(ruta, texto.data(), texto.size());
  }
  static std::string Texto(const std::string& ruta) {
    const std::vector<unsigned char> b = prueba::Leerbytes(ruta);
    return {b.begin(), b.end()};
  }
  // Every entry under the folder: nothing left beside the file.
  std::vector<std::string> Entradas() const { return prueba::Archivosde(carpeta); }
};

// The access ACL's bytes ("" for none).
std::string Acl(const std::string& ruta) {
  std::string b(4096, '\0');
  const ssize_t n = getxattr(ruta.c_str(), "system.posix_acl_access", b.data(), b.size());
  return n > 0 ? b.substr(0, std::size_t(n)) : "";
}

void Setfacl(const std::string& entradas, const std::string& ruta) {
  const prueba::Salidadeprograma s = prueba::Ejecutarprograma({"setfacl", "-m", entradas, ruta}, 30);
  ASSERT_TRUE(s.arrancado) << "setfacl (Debian's acl) is needed";
  ASSERT_EQ(s.codigo, 0) << s.errores;
}

// Makes the file system make no file without a name, as a FAT stick does.
int Sinarchivossinnombre(bool connombre, const sistema::Llamada& l) {
  return connombre && std::string_view(l.nombre) == "open" && (l.banderas & O_TMPFILE) == O_TMPFILE ? EOPNOTSUPP
                                                                                                    : 0;
}

// The fchown that gives a file its owner, not the one that gives its group.
bool Dapropietario(const sistema::Llamada& l) {
  return std::string_view(l.nombre) == "fchown" && l.propietario != uid_t(-1);
}

// What a browser notes on a page it saved, and a value that is no text.
const std::map<std::string, std::string> kAtributos = {
    {"user.xdg.origin.url", "https://colegio.example/horarios/3A.html"},
    {"user.tarvelo.bytes", std::string("a\0b\xFF", 4)},
};

void Ponerlos(const std::string& ruta) {
  for (const auto& [nombre, valor] : kAtributos) ASSERT_NO_FATAL_FAILURE(prueba::Poneratributo(ruta, nombre, valor));
}

// A file's user attributes go with it to the new one, whichever way the new
// one is made; the ACL, which is read apart, stays what it was.
TEST_F(Propietario, LosAtributosDelUsuarioSeConservan) {
  const std::string ruta = carpeta + "3A.html";
  for (bool connombre : {false, true}) {
    SCOPED_TRACE(connombre ? "hecho con nombre" : "hecho sin nombre");
    prueba::Escribirtexto(ruta, "viejo");
    ASSERT_EQ(chmod(ruta.c_str(), 0640), 0);
    ASSERT_NO_FATAL_FAILURE(Ponerlos(ruta));
    ASSERT_NO_FATAL_FAILURE(Setfacl("u:nobody:rw", ruta));
    const std::string acl = Acl(ruta);
    ASSERT_EQ(prueba::Atributosdeusuario(ruta), kAtributos);
    {
      prueba::Vigilanciacon fallar([&](sistema::Llamada& l) { return Sinarchivossinnombre(connombre, l); });
      EXPECT_EQ(Guardar(ruta, "nuevo"), kHecho);
    }
    EXPECT_EQ(Texto(ruta), "nuevo");
    EXPECT_EQ(prueba::Atributosdeusuario(ruta), kAtributos);
    EXPECT_EQ(Acl(ruta), acl);
    EXPECT_EQ(Entradas(), std::vector<std::string>{"3A.html"});
    fs::remove(ruta);
  }
  // A new file has none: nothing is given that no file had.
  EXPECT_EQ(Guardar(ruta, "nuevo"), kHecho);
  EXPECT_TRUE(prueba::Atributosdeusuario(ruta).empty());
}

// A file system that keeps no attributes (EOPNOTSUPP), to read or to give,
// is no failure: the file is saved as cp would copy it there. Any other
// failure to read or give one stops the save, the old file whole with its
// attributes and nothing left beside it; an attribute removed between the
// listing and its read (ENODATA) is simply not there.
TEST_F(Propietario, UnAtributoQueNoSePuedeLlevarSeDiceSalvoSinAtributos) {
  struct Caso {
    const char* que;
    const char* llamada;
    int error;
    bool hecho;
    std::map<std::string, std::string> quedan;  // the user attributes after a save
  };
  const std::map<std::string, std::string> ninguno;
  const std::map<std::string, std::string> sinurl = {{"user.tarvelo.bytes", kAtributos.at("user.tarvelo.bytes")}};
  const Caso casos[] = {
      {"sin atributos que listar", "flistxattr", EOPNOTSUPP, true, ninguno},
      {"sin atributos que dar", "fsetxattr", EOPNOTSUPP, true, ninguno},
      {"uno borrado tras listarlo", "fgetxattr", ENODATA, true, sinurl},
      {"el listado falla", "flistxattr", EIO, false, kAtributos},
      {"la lectura falla", "fgetxattr", EIO, false, kAtributos},
      {"el disco se llena", "fsetxattr", ENOSPC, false, kAtributos},
  };
  const std::string ruta = carpeta + "a.tvl";
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    prueba::Escribirtexto(ruta, "viejo");
    ASSERT_NO_FATAL_FAILURE(Ponerlos(ruta));
    Resultadodereemplazo r;
    {
      // Only the user attribute's call, the ACL's left alone.
      // Only the user attributes' calls, the ACL's left alone: every one
      // given, one of those read.
      prueba::Vigilanciacon fallar([&](sistema::Llamada& l) {
        const std::string_view n(l.nombre);
        if (n != c.llamada) return 0;
        if (n == "flistxattr") return c.error;
        const std::string_view atributo(l.ruta);
        return atributo == "user.xdg.origin.url" || (n == "fsetxattr" && atributo.starts_with("user.")) ? c.error
                                                                                                        : 0;
      });
      r = Guardar(ruta, "nuevo");
    }
    const Resultadodereemplazo fallido{c.error, false, Rechazo::ninguno, "", ""};
    EXPECT_EQ(r, c.hecho ? kHecho : fallido);
    EXPECT_EQ(Texto(ruta), c.hecho ? "nuevo" : "viejo");
    EXPECT_EQ(prueba::Atributosdeusuario(ruta), c.quedan);
    EXPECT_EQ(Entradas(), std::vector<std::string>{"a.tvl"});
    fs::remove(ruta);
  }
}

// As root, a file of another user's is saved and stays his: owner, group,
// mode, ACL and attributes, whichever way the new file is made. Its owner is
// given before a byte is written, so that a refusal costs nothing.
TEST_F(Propietario, ComoRootElArchivoSigueSiendoDeSuPropietario) {
  PRUEBA_SOLO_ROOT("it makes files of other owners");
  const std::string ruta = carpeta + "horario.tvl";
  for (bool connombre : {false, true}) {
    SCOPED_TRACE(connombre ? "hecho con nombre" : "hecho sin nombre");
    prueba::Escribirtexto(ruta, "viejo");
    ASSERT_EQ(chown(ruta.c_str(), kSinnombre, 100), 0);
    // Root may write it only where its mode lets anyone (Puedeescribir).
    ASSERT_EQ(chmod(ruta.c_str(), 0606), 0);
    ASSERT_NO_FATAL_FAILURE(Setfacl("u:nobody:rw", ruta));
    ASSERT_NO_FATAL_FAILURE(Ponerlos(ruta));
    const std::string acl = Acl(ruta);
    const unsigned modo = prueba::Permisos(ruta);
    std::vector<std::string> orden;
    {
      prueba::Vigilanciacon fallar([&](sistema::Llamada& l) { return Sinarchivossinnombre(connombre, l); },
                                   [&](const sistema::Llamada& l) {
                                     if (Dapropietario(l)) orden.push_back("propietario " + std::to_string(l.propietario));
                                     if (std::string_view(l.nombre) == "write") orden.push_back("write");
                                   });
      EXPECT_EQ(Guardar(ruta, "nuevo"), kHecho);
    }
    EXPECT_EQ(orden, (std::vector<std::string>{"propietario 4321", "write"}));
    EXPECT_EQ(Texto(ruta), "nuevo");
    EXPECT_EQ(prueba::Dueno(ruta), "4321:100");
    EXPECT_EQ(prueba::Permisos(ruta), modo);
    EXPECT_EQ(Acl(ruta), acl);
    EXPECT_EQ(prueba::Atributosdeusuario(ruta), kAtributos);
    EXPECT_EQ(Entradas(), std::vector<std::string>{"horario.tvl"});
    fs::remove(ruta);
  }
}

// His own file, or one where the file system gives every file the same
// owner (a FAT stick mounted for one user): no owner is given at all.
TEST_F(Propietario, UnArchivoPropioNoSeDaANadie) {
  const std::string ruta = carpeta + "propio.tvl";
  prueba::Escribirtexto(ruta, "viejo");
  int dados = 0;
  {
    prueba::Vigilanciacon ver([&](sistema::Llamada& l) { return Dapropietario(l) ? ++dados, EPERM : 0; });
    EXPECT_EQ(Guardar(ruta, "nuevo"), kHecho);
  }
  EXPECT_EQ(dados, 0);
  EXPECT_EQ(Texto(ruta), "nuevo");
  EXPECT_EQ(prueba::Dueno(ruta), std::to_string(geteuid()) + ":" + std::to_string(getegid()));
}

// Where the new file cannot be given to the old one's owner (EPERM, as to
// anyone but root; a file system that refuses it otherwise): refused, the
// owner named by his user name or, where the system knows none, his number;
// the file as it was, byte for byte, with its owner, mode, ACL and
// attributes, nothing written and nothing left beside it. Any other failure
// of that call is told as itself.
TEST_F(Propietario, ElArchivoDeOtroQueNoSeLePuedeDarSeRechazaNombrandolo) {
  PRUEBA_SOLO_ROOT("it makes files of other owners");
  const passwd* nadie = getpwuid(prueba::kUsuariosinprivilegios);
  ASSERT_NE(nadie, nullptr) << "the system's user nobody";
  const std::string nombrenadie = nadie->pw_name;
  struct Caso {
    const char* que;
    uid_t propietario;
    int error;
    Resultadodereemplazo esperado;
  };
  const Caso casos[] = {
      {"sin nombre", kSinnombre, EPERM, {EPERM, false, Rechazo::deotrousuario, "", "4321"}},
      {"con nombre", prueba::kUsuariosinprivilegios, EPERM, {EPERM, false, Rechazo::deotrousuario, "", nombrenadie}},
      {"un sistema que no lo guarda", kSinnombre, EOPNOTSUPP,
       {EOPNOTSUPP, false, Rechazo::deotrousuario, "", "4321"}},
      {"un disco que falla", kSinnombre, EIO, {EIO, false, Rechazo::ninguno, "", ""}},
  };
  const std::string ruta = carpeta + "horario.tvl";
  for (bool connombre : {false, true}) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(c.que) + (connombre ? ", hecho con nombre" : ""));
      const std::string viejo(100000, 'v');
      prueba::Escribirtexto(ruta, viejo);
      ASSERT_EQ(chown(ruta.c_str(), c.propietario, 100), 0);
      ASSERT_EQ(chmod(ruta.c_str(), 0606), 0);
      ASSERT_NO_FATAL_FAILURE(Setfacl("u:nobody:rw", ruta));
      ASSERT_NO_FATAL_FAILURE(Ponerlos(ruta));
      const std::string acl = Acl(ruta), dueno = prueba::Dueno(ruta);
      const unsigned modo = prueba::Permisos(ruta);
      std::vector<std::string> cambios;
      Resultadodereemplazo r;
      {
        prueba::Vigilanciacon fallar(
            [&](sistema::Llamada& l) { return Dapropietario(l) ? c.error : Sinarchivossinnombre(connombre, l); },
            [&](const sistema::Llamada& l) {
              if (l.cambia && l.resultado >= 0) cambios.push_back(l.nombre);
            });
        r = Guardar(ruta, std::string(50000, 'n'));
      }
      EXPECT_EQ(r, c.esperado);
      // Made, then gone: never written, named or moved.
      const std::vector<std::string> hechos =
          connombre ? std::vector<std::string>{"mkostemp", "fchmod", "unlink"} : std::vector<std::string>{"open"};
      EXPECT_EQ(cambios, hechos);
      EXPECT_EQ(Texto(ruta), viejo);
      EXPECT_EQ(prueba::Dueno(ruta), dueno);
      EXPECT_EQ(prueba::Permisos(ruta), modo);
      EXPECT_EQ(Acl(ruta), acl);
      EXPECT_EQ(prueba::Atributosdeusuario(ruta), kAtributos);
      EXPECT_EQ(Entradas(), std::vector<std::string>{"horario.tvl"});
      fs::remove(ruta);
    }
  }
}

// The same as a user who is not root, with nothing standing in for the
// system, in a shared folder anyone may write: root's file that an ACL lets
// him write, root's file that its group (his) may write, each refused with
// root named and left as it was; his own file saved, its attributes kept.
TEST_F(Propietario, SinPrivilegiosElArchivoDeOtroSeRechaza) {
  PRUEBA_SOLO_ROOT("files of another owner need root");
  ASSERT_EQ(chmod(entorno.Raiz().c_str(), 0755), 0);
  ASSERT_EQ(chmod(carpeta.c_str(), 0777), 0);
  const std::string conacl = carpeta + "conacl.tvl", degrupo = carpeta + "degrupo.tvl";
  prueba::Escribirtexto(conacl, "de root, con ACL");
  ASSERT_EQ(chmod(conacl.c_str(), 0600), 0);
  ASSERT_NO_FATAL_FAILURE(Setfacl("u:nobody:rw", conacl));
  prueba::Escribirtexto(degrupo, "de root, de su grupo");
  ASSERT_EQ(chown(degrupo.c_str(), 0, prueba::kUsuariosinprivilegios), 0);
  ASSERT_EQ(chmod(degrupo.c_str(), 0664), 0);
  const std::string acl = Acl(conacl);
  const unsigned modo = prueba::Permisos(conacl);  // the ACL's mask shows as the group's bits
  const std::string propio = carpeta + "propio.tvl";
  const prueba::Salidasinprivilegios s = prueba::Sinprivilegios([&] {
    std::string r;
    prueba::Escribirtexto(propio, "suyo");
    setxattr(propio.c_str(), "user.xdg.origin.url", "https://x", 9, 0);
    for (const std::string& ruta : {conacl, degrupo, propio}) {
      const Resultadodereemplazo x = Guardar(ruta, "nuevo");
      r += std::to_string(x.error) + " " + std::to_string(int(x.rechazo)) + " " + x.propietario + "\n";
    }
    return r;
  });
  ASSERT_TRUE(s.soltado);
  ASSERT_TRUE(s.texto);
  const std::string rechazo = std::to_string(EPERM) + " " + std::to_string(int(Rechazo::deotrousuario)) + " root\n";
  EXPECT_EQ(*s.texto, rechazo + rechazo + "0 0 \n");
  EXPECT_EQ(Texto(conacl), "de root, con ACL");
  EXPECT_EQ(prueba::Dueno(conacl), "0:0");
  EXPECT_EQ(prueba::Permisos(conacl), modo);
  EXPECT_EQ(Acl(conacl), acl);
  EXPECT_EQ(Texto(degrupo), "de root, de su grupo");
  EXPECT_EQ(prueba::Dueno(degrupo), "0:" + std::to_string(prueba::kUsuariosinprivilegios));
  EXPECT_EQ(prueba::Permisos(degrupo), 0664u);
  EXPECT_EQ(Texto(propio), "nuevo");
  EXPECT_EQ(prueba::Atributosdeusuario(propio), (std::map<std::string, std::string>{{"user.xdg.origin.url", "https://x"}}));
  EXPECT_EQ(Entradas(), (std::vector<std::string>{"conacl.tvl", "degrupo.tvl", "propio.tvl"}));
}

TEST(Nombredeusuario, ElNombreOElNumero) {
  EXPECT_EQ(Nombredeusuario(0), "root");
  EXPECT_EQ(Nombredeusuario(kSinnombre), "4321");
  const passwd* nadie = getpwuid(prueba::kUsuariosinprivilegios);
  ASSERT_NE(nadie, nullptr);
  EXPECT_EQ(Nombredeusuario(prueba::kUsuariosinprivilegios), nadie->pw_name);
}

}  // namespace
}  // namespace tarvelo
