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

const Resultadodereemplazo kHecho{0, true, Rechazo::ninguno, "", ""};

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
      {"un ciclo", {{"l0", "otro"}, {"otro", "l0"}}, {ELOOP, false, Rechazo::ninguno, "", ""}},
      {"una cadena de más de 40", larga, {ELOOP, false, Rechazo::ninguno, "", ""}},
      {"una cadena de 40", justa, kHecho},
      // The link is there: the folder it leads into is what is not.
      {"a una carpeta que no existe", {{"l0", "no/hay/x.tvl"}}, {ENOENT, false, Rechazo::sincarpeta, carpeta + "no/hay", ""}},
      {"a una carpeta que no existe, por un enlace a ella",
       {{"l0", "falta/"}},
       {ENOENT, false, Rechazo::sincarpeta, carpeta + "falta", ""}},
      {"a una carpeta", {{"l0", "real"}}, {EISDIR, false, Rechazo::noesarchivo, "", ""}},
      {"a una tubería", {{"l0", "real/tubo"}}, {EINVAL, false, Rechazo::noesarchivo, "", ""}},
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

// setfacl with its arguments, as a program run from its argument list.
void Setfacl(const std::vector<std::string>& argumentos) {
  std::vector<std::string> a = {"setfacl"};
  a.insert(a.end(), argumentos.begin(), argumentos.end());
  const prueba::Salidadeprograma s = prueba::Ejecutarprograma(a, 30);
  ASSERT_TRUE(s.arrancado) << "setfacl (Debian's acl) is needed";
  ASSERT_EQ(s.codigo, 0) << s.errores;
}

// A file's ACL as getfacl shows it (its mode's entries where it has none).
std::string Getfacl(const std::string& ruta) {
  const prueba::Salidadeprograma s = prueba::Ejecutarprograma({"getfacl", "-cp", ruta}, 30);
  EXPECT_EQ(s.codigo, 0) << s.errores;
  return s.salida;
}

// Makes the file system make no file without a name (EOPNOTSUPP to an
// O_TMPFILE open), as a FAT stick does, when `connombre`.
int Sinarchivossinnombre(bool connombre, const sistema::Llamada& l) {
  return connombre && std::string_view(l.nombre) == "open" && (l.banderas & O_TMPFILE) == O_TMPFILE ? EOPNOTSUPP
                                                                                                    : 0;
}

// A file replaced keeps its access ACL, the mode with it, and a file that
// had none gets none, not even the one a folder's default ACL gives new
// files: no one gains what the file did not give, and the group bits, which
// an ACL's mask stands in for, are not taken for the group's.
TEST_F(Delusuario, ElReemplazadoConservaSuAcl) {
  const std::string conacl = carpeta + "conacl/";
  ASSERT_EQ(mkdir(conacl.c_str(), 0755), 0);
  ASSERT_NO_FATAL_FAILURE(Setfacl({"-d", "-m", "u:nobody:rwx,g:100:rw", conacl}));
  struct Caso {
    const char* que;
    std::string carpeta;
    unsigned modo;
    std::vector<std::string> acl;  // setfacl's arguments for the file, before its path
    bool conacl;                   // it has an ACL
  };
  const Caso casos[] = {
      {"un usuario nombrado", carpeta, 0640, {"-m", "u:nobody:rw"}, true},
      {"un grupo nombrado, la máscara estrecha", carpeta, 0600, {"-m", "g:100:r,m::r"}, true},
      {"el grupo sin nada, la máscara ancha", carpeta, 0600, {"-m", "u:nobody:rw"}, true},
      {"sin ACL", carpeta, 0640, {}, false},
      {"la suya en una carpeta con ACL por defecto", conacl, 0640,
       {"--set", "u::rw,u:nobody:r,g::r,m::r,o::-"}, true},
      {"ninguna en una carpeta con ACL por defecto", conacl, 0640, {"-b"}, false},
  };
  for (bool connombre : {false, true}) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(c.que) + (connombre ? ", hecho con nombre" : ""));
      const std::string ruta = c.carpeta + "a.tvl";
      prueba::Escribirtexto(ruta, "viejo");
      ASSERT_EQ(chmod(ruta.c_str(), c.modo), 0);
      if (!c.acl.empty()) {
        std::vector<std::string> a = c.acl;
        a.push_back(ruta);
        ASSERT_NO_FATAL_FAILURE(Setfacl(a));
      }
      const std::string acl = Acl(ruta), getfacl = Getfacl(ruta);
      const unsigned modo = prueba::Permisos(ruta);
      ASSERT_EQ(acl.empty(), !c.conacl);
      const std::vector<std::string> antes = Entradas();
      {
        prueba::Vigilanciacon fallar([&](sistema::Llamada& l) { return Sinarchivossinnombre(connombre, l); });
        EXPECT_EQ(Guardar(ruta, "nuevo"), kHecho);
      }
      EXPECT_EQ(Texto(ruta), "nuevo");
      EXPECT_EQ(Acl(ruta), acl);
      EXPECT_EQ(Getfacl(ruta), getfacl);
      EXPECT_EQ(prueba::Permisos(ruta), modo);
      EXPECT_EQ(Entradas(), antes);
      fs::remove(ruta);
    }
  }
}

// Where the file system keeps no ACL for the new file (a refusal), or none
// at all (the old one's cannot be read): the mode, never more open for the
// group than the ACL was. A read that fails otherwise stops the save.
TEST_F(Delusuario, UnaAclQueNoSePuedeDarNoEnsanchaElGrupo) {
  struct Caso {
    const char* que;
    unsigned modo;
    std::string acl;
    const char* llamada;  // the call refused
    int error;
    unsigned esperado;  // the mode the file ends with
  };
  const Caso casos[] = {
      {"grupo r, máscara rw", 0640, "u:nobody:rw", "fsetxattr", EPERM, 0640},
      {"grupo rw, máscara r", 0640, "u:nobody:r,g::rw,m::r", "fsetxattr", EOPNOTSUPP, 0640},
      {"grupo sin nada, máscara rw", 0600, "u:nobody:rw", "fsetxattr", EPERM, 0600},
      {"otros con algo", 0644, "u:nobody:rw", "fsetxattr", EPERM, 0644},
      // No ACLs there: what the mode shows is all there is.
      {"un sistema sin ACL", 0640, "u:nobody:rw", "fgetxattr", EOPNOTSUPP, 0660},
  };
  const std::string ruta = carpeta + "a.tvl";
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    prueba::Escribirtexto(ruta, "viejo");
    ASSERT_EQ(chmod(ruta.c_str(), c.modo), 0);
    ASSERT_NO_FATAL_FAILURE(Setfacl({"-m", c.acl, ruta}));
    {
      prueba::Vigilanciacon fallar([&](sistema::Llamada& l) { return l.nombre == std::string_view(c.llamada) ? c.error : 0; });
      EXPECT_EQ(Guardar(ruta, "nuevo"), kHecho);
    }
    EXPECT_EQ(Texto(ruta), "nuevo");
    EXPECT_EQ(prueba::Permisos(ruta), c.esperado);
    EXPECT_EQ(Acl(ruta), "");
    fs::remove(ruta);
  }
  // A read of the ACL that fails is no answer: the file stays as it was.
  prueba::Escribirtexto(ruta, "viejo");
  ASSERT_NO_FATAL_FAILURE(Setfacl({"-m", "u:nobody:rw", ruta}));
  const std::string acl = Acl(ruta);
  {
    prueba::Vigilanciacon fallar([](sistema::Llamada& l) { return l.nombre == std::string_view("fgetxattr") ? EIO : 0; });
    EXPECT_EQ(Guardar(ruta, "nuevo"), (Resultadodereemplazo{EIO, false, Rechazo::ninguno, "", ""}));
  }
  EXPECT_EQ(Texto(ruta), "viejo");
  EXPECT_EQ(Acl(ruta), acl);
  EXPECT_EQ(prueba::Archivosde(carpeta), (std::vector<std::string>{"a.tvl", "real"}));
}

// Any name the folder takes can be saved, new or over a file, whichever way
// the new file is made: its temporary name is cut to fit, at a character's
// start, and is one the cleaning knows.
TEST_F(Delusuario, CualquierNombreQueLaCarpetaTomaSeGuarda) {
  const std::string enie = "\xC3\xB1", cara = "\xF0\x9F\x98\x80";
  std::vector<std::string> nombres;
  for (std::size_t n = 247; n <= 255; ++n) nombres.push_back(std::string(n - 4, 'x') + ".tvl");
  nombres.push_back(std::string(244, 'x') + enie + enie + "y.tvl");                       // 253 bytes
  nombres.push_back([&] { std::string c; for (int i = 0; i < 62; ++i) c += cara; return c + "y.tv"; }());  // 252
  for (const char* fallo : {"", "pathconf"}) {
    for (bool connombre : {false, true}) {
      for (bool existia : {false, true}) {
        for (const std::string& nombre : nombres) {
          SCOPED_TRACE(std::to_string(nombre.size()) + " bytes" + (connombre ? ", hecho con nombre" : "") +
                       (existia ? ", sobre un archivo" : "") + (*fallo ? ", pathconf falla" : ""));
          const std::string ruta = carpeta + nombre;
          if (existia) prueba::Escribirtexto(ruta, "viejo");
          std::vector<std::string> temporales;
          {
            prueba::Vigilanciacon mirar(
                [&](sistema::Llamada& l) {
                  if (l.nombre == std::string_view(fallo)) return EIO;
                  return Sinarchivossinnombre(connombre, l);
                },
                [&](const sistema::Llamada& l) {
                  const std::string_view n(l.nombre);
                  if (n == "linkat" && l.destino) temporales.push_back(prueba::Nombredearchivo(l.destino));
                  if (n == "mkostemp" && l.ruta) temporales.push_back(prueba::Nombredearchivo(l.ruta));
                });
            EXPECT_EQ(Guardar(ruta, "nuevo"), kHecho);
          }
          EXPECT_EQ(Texto(ruta), "nuevo");
          ASSERT_EQ(temporales.size(), 1u);
          const std::string& t = temporales[0];
          EXPECT_LE(t.size(), 255u) << t;
          EXPECT_TRUE(Esnombretemporal(t)) << t;
          const std::string cabeza = t.substr(1, t.size() - 8);
          EXPECT_TRUE(nombre.starts_with(cabeza)) << t;
          // Whole characters: what follows the part kept starts one.
          if (cabeza.size() < nombre.size()) {
            EXPECT_NE(static_cast<unsigned char>(nombre[cabeza.size()]) & 0xC0, 0x80) << t;
          }
          EXPECT_EQ(prueba::Archivosde(carpeta), (std::vector<std::string>{"real", nombre}));
          fs::remove(ruta);
        }
      }
    }
  }
}

// A folder that lets the user make no file in it, whichever call says so,
// or a sticky one that lets only the owners replace a file of another's:
// refused with the folder named, the file left as it was and nothing left
// beside it. Any other refusal keeps the system's words.
TEST_F(Delusuario, UnaCarpetaQueRechazaSeNombra) {
  PRUEBA_SOLO_ROOT("files and folders of other owners need root");
  const std::string real = carpeta + "real";
  struct Caso {
    const char* que;
    bool existia;
    bool connombre;
    const char* llamada;
    int error;
    uid_t duenodecarpeta, duenodearchivo;
    unsigned mododecarpeta;
    Rechazo rechazo;
  };
  const Caso casos[] = {
      {"sin archivos nuevos, sobre uno", true, false, "open", EACCES, 0, 0, 0755, Rechazo::carpetasinreemplazo},
      {"sin archivos nuevos, uno nuevo", false, false, "open", EACCES, 0, 0, 0755, Rechazo::carpetasinnuevos},
      {"hecho con nombre, sobre uno", true, true, "mkostemp", EACCES, 0, 0, 0755, Rechazo::carpetasinreemplazo},
      {"hecho con nombre, uno nuevo", false, true, "mkostemp", EACCES, 0, 0, 0755, Rechazo::carpetasinnuevos},
      {"sin nombre que darle", true, false, "linkat", EACCES, 0, 0, 0755, Rechazo::carpetasinreemplazo},
      {"de sólo lectura", true, false, "open", EROFS, 0, 0, 0755, Rechazo::ninguno},
      {"pegajosa, de otros", true, false, "rename", EPERM, 4321, 1234, 01777, Rechazo::carpetaprotegida},
      {"pegajosa, la carpeta suya", true, false, "rename", EPERM, 0, 1234, 01777, Rechazo::ninguno},
      {"pegajosa, el archivo suyo", true, false, "rename", EPERM, 4321, 0, 01777, Rechazo::ninguno},
      {"no pegajosa", true, false, "rename", EPERM, 4321, 1234, 0777, Rechazo::ninguno},
  };
  const std::string ruta = real + "/w.tvl";
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    ASSERT_EQ(chown(real.c_str(), c.duenodecarpeta, 0), 0);
    ASSERT_EQ(chmod(real.c_str(), c.mododecarpeta), 0);
    if (c.existia) {
      prueba::Escribirtexto(ruta, "viejo");
      ASSERT_EQ(chown(ruta.c_str(), c.duenodearchivo, 0), 0);
      ASSERT_EQ(chmod(ruta.c_str(), 0666), 0);
    }
    const std::vector<std::string> antes = Entradas();
    const auto esa = [&](const sistema::Llamada& l) {
      const std::string_view n(l.nombre);
      // The open of the new file, not the look at the old one.
      return n == c.llamada && (n != "open" || (l.banderas & O_TMPFILE) == O_TMPFILE);
    };
    Resultadodereemplazo r;
    {
      prueba::Vigilanciacon fallar([&](sistema::Llamada& l) { return esa(l) ? c.error : Sinarchivossinnombre(c.connombre, l); });
      r = Guardar(ruta, "nuevo");
    }
    EXPECT_EQ(r, (Resultadodereemplazo{c.error, false, c.rechazo, c.rechazo == Rechazo::ninguno ? "" : real, ""}));
    if (c.existia) {
      EXPECT_EQ(Texto(ruta), "viejo");
    }
    EXPECT_EQ(Entradas(), antes);
    fs::remove(ruta);
  }
}

// The same as a user who is not root, with nothing standing in for the
// system: a folder of root's he may not write, a sticky one like /tmp, each
// holding a file of root's that anyone may write.
TEST_F(Delusuario, SinPrivilegiosLaCarpetaQueRechazaSeNombra) {
  PRUEBA_SOLO_ROOT("files and folders of another owner need root");
  ASSERT_EQ(chmod(entorno.Raiz().c_str(), 0755), 0);
  const std::string ajena = carpeta + "ajena", pegajosa = carpeta + "pegajosa";
  ASSERT_EQ(mkdir(ajena.c_str(), 0755), 0);
  ASSERT_EQ(mkdir(pegajosa.c_str(), 01777), 0);
  ASSERT_EQ(chmod(pegajosa.c_str(), 01777), 0);
  for (const std::string& c : {ajena, pegajosa}) {
    prueba::Escribirtexto(c + "/w.tvl", "viejo");
    ASSERT_EQ(chmod((c + "/w.tvl").c_str(), 0666), 0);
  }
  const prueba::Salidasinprivilegios s = prueba::Sinprivilegios([&] {
    std::string r;
    for (const std::string& ruta : {ajena + "/w.tvl", ajena + "/nuevo.tvl", pegajosa + "/w.tvl"}) {
      const Resultadodereemplazo x = Guardar(ruta, "nuevo");
      r += std::to_string(x.error) + " " + std::to_string(int(x.rechazo)) + " " + x.carpeta + "\n";
    }
    return r;
  });
  ASSERT_TRUE(s.soltado);
  ASSERT_TRUE(s.texto);
  const auto linea = [](int error, Rechazo r, const std::string& c) {
    return std::to_string(error) + " " + std::to_string(int(r)) + " " + c + "\n";
  };
  EXPECT_EQ(*s.texto, linea(EACCES, Rechazo::carpetasinreemplazo, ajena) +
                          linea(EACCES, Rechazo::carpetasinnuevos, ajena) +
                          linea(EPERM, Rechazo::carpetaprotegida, pegajosa));
  EXPECT_EQ(Texto(ajena + "/w.tvl"), "viejo");
  EXPECT_EQ(Texto(pegajosa + "/w.tvl"), "viejo");
  EXPECT_EQ(prueba::Archivosde(ajena), std::vector<std::string>{"w.tvl"});
  EXPECT_EQ(prueba::Archivosde(pegajosa), std::vector<std::string>{"w.tvl"});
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
    const Resultadodereemplazo rechazo{EACCES, false, Rechazo::sololectura, "", ""};
    EXPECT_EQ(r, c.rechazado ? rechazo : kHecho);
    EXPECT_EQ(Texto(ruta), c.rechazado ? "viejo" : "nuevo");
    EXPECT_EQ(prueba::Permisos(ruta), c.modo);
    EXPECT_EQ(prueba::Dueno(ruta), std::to_string(c.propietario) + ":" + std::to_string(c.grupo));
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
