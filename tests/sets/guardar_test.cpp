// A save never packs a timetable that does not fit its shift's records: it
// is left out of the set and, once the set is saved, deleted, told before
// anything else the save says; the rest of the set is saved as it is. A save
// that fails, or is refused because a data file cannot be read, changes
// nothing, that timetable included.
#include "sets/guardar.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "durable/intercambio.h"
#include "durable/sistema.h"
#include "sets/archivodeconjunto.h"
#include "store/descarte.h"
#include "store/errores.h"
#include "store/texto.h"
#include "tests/sets/ayuda.h"
#include "tests/support/carpetas.h"
#include "tests/support/vigilancia.h"

namespace tarvelo {
namespace {

using prueba::Bytes;

class Guardado : public prueba::Conconjuntos {
 protected:
  void SetUp() override {
    Conconjuntos::SetUp();
    Ponerdatos();
  }
  // The working set: the morning's timetable true, the afternoon's not.
  void Ponerdatos() {
    const prueba::Turnoconordenacion manana = prueba::Turnoverdadero(2, 1);
    prueba::Escribirbytes(datos + "mat1.dat", manana.asignaturas);
    prueba::Escribirbytes(datos + "tarvelo1.dat", manana.ordenacion);
    // The afternoon's timetable one class short of its records.
    const prueba::Turnoconordenacion tarde = prueba::Turnoverdadero(2, 2);
    Bytes corta = tarde.ordenacion;
    for (std::size_t i = 4; i < 8; ++i) corta[i] = 0xFF;
    prueba::Escribirbytes(datos + "mat2.dat", tarde.asignaturas);
    prueba::Escribirbytes(datos + "tarvelo2.dat", corta);
  }
  // The members a set file lists, by name.
  std::vector<std::string> Miembros(const std::string& ruta) {
    std::vector<std::string> nombres;
    const int fd = open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(fd, 0) << ruta;
    if (fd < 0) return nombres;
    struct stat st;
    EXPECT_EQ(fstat(fd, &st), 0);
    const Contenidodeconjunto c = Leercabecera(fd, std::uint64_t(st.st_size));
    close(fd);
    EXPECT_EQ(c.defecto, Defectodeconjunto::ninguno);
    for (const Miembrodeconjunto& m : c.miembros) nombres.push_back(m.nombre);
    return nombres;
  }
  bool Hay(const std::string& nombre) const {
    struct stat st;
    return lstat((datos + nombre).c_str(), &st) == 0;
  }
  std::u16string Aviso(int error = 0) const {
    return Avisodeordenacionesdescartadas({{2, datos + "tarvelo2.dat", error}});
  }
};

TEST_F(Guardado, LaQueNoCorrespondeSeBorraYNoSeGuarda) {
  const Bytes manana = prueba::Leerbytes(datos + "tarvelo1.dat");
  const Resultadodeguardado r = Guardarconjuntocomo(datos, Ruta("a.tvl"));
  EXPECT_TRUE(r.guardado);
  ASSERT_TRUE(r.aviso);
  EXPECT_EQ(*r.aviso, Avisosimple(Aviso()));
  EXPECT_EQ(Miembros(conjuntos + "a.tvl"), (std::vector<std::string>{"mat1.dat", "mat2.dat", "tarvelo1.dat"}));
  EXPECT_FALSE(Hay("tarvelo2.dat"));
  EXPECT_EQ(prueba::Leerbytes(datos + "tarvelo1.dat"), manana);

  // Saved again: nothing more to tell.
  const Resultadodeguardado otra = Guardarconjuntocomo(datos, Ruta("a.tvl"));
  EXPECT_TRUE(otra.guardado);
  EXPECT_FALSE(otra.aviso);
}

// Every unlink after the set file was moved into place fails with EIO.
bool movido = false;
int Fallarlosborradosdespues(const char* llamada) {
  const std::string_view l = llamada;
  if (l == "rename") movido = true;
  return movido && l == "unlink" ? EIO : 0;
}

// The deletion refused: still not in the set, and told with the file.
TEST_F(Guardado, UnBorradoQueFallaLaDejaFueraDelConjunto) {
  movido = false;
  const Resultadodeguardado r = [&] {
    prueba::Vigilanciacon fallar([](sistema::Llamada& l) { return l.cambia ? Fallarlosborradosdespues(l.nombre) : 0; });
    return Guardarconjuntocomo(datos, Ruta("a.tvl"));
  }();
  EXPECT_TRUE(r.guardado);
  ASSERT_TRUE(r.aviso);
  EXPECT_EQ(r.aviso->texto, Aviso(EIO));
  EXPECT_EQ(Miembros(conjuntos + "a.tvl"), (std::vector<std::string>{"mat1.dat", "mat2.dat", "tarvelo1.dat"}));
  EXPECT_TRUE(Hay("tarvelo2.dat"));
}

// A save that fails (its folder gone) says only why: the timetable stays for
// the next load or save to find.
TEST_F(Guardado, UnGuardadoQueFallaNoBorraNada) {
  const auto antes = prueba::Instantaneasinseguir(datos);
  const std::string destino = entorno.Raiz() + "/no/existe/a.tvl";
  const Resultadodeguardado r = Guardarconjuntocomo(datos, Utf8aUtf16(destino));
  EXPECT_FALSE(r.guardado);
  ASSERT_TRUE(r.aviso);
  EXPECT_EQ(r.aviso->texto,
            u"No se pudo guardar el conjunto\n" + Utf8aUtf16(destino) + u"\nNo existe el archivo o el directorio.");
  // The work copy that could not be moved stays, as for any failed move.
  auto despues = prueba::Instantaneasinseguir(datos);
  despues.erase(kArchivotemporal);
  EXPECT_EQ(despues, antes);
}

// Refused for a data file that cannot be read: nothing changes.
TEST_F(Guardado, UnGuardadoRechazadoNoBorraNada) {
  ASSERT_EQ(mkdir((datos + "indice.dat").c_str(), 0700), 0);
  const auto antes = prueba::Instantaneasinseguir(datos);
  const Resultadodeguardado r = Guardarconjuntocomo(datos, Ruta("a.tvl"));
  EXPECT_FALSE(r.guardado);
  ASSERT_TRUE(r.aviso);
  EXPECT_EQ(r.aviso->texto, u"No se pudo guardar el conjunto\n" + Ruta("a.tvl") +
                                u"\nNo se puede leer el archivo de datos\n" + Utf8aUtf16(datos) +
                                u"indice.dat\nEs una carpeta, no un archivo de datos.");
  EXPECT_EQ(prueba::Instantaneasinseguir(datos), antes);
}

// The names of the file-changing calls a save makes, in order.
std::vector<std::string> Llamadasdelguardado(const std::string& datos, const std::u16string& archivo) {
  std::vector<std::string> r;
  prueba::Vigilanciacon ver([&](sistema::Llamada& l) {
    if (l.cambia) r.push_back(l.nombre);
    return 0;
  });
  Guardarconjuntocomo(datos, archivo);
  return r;
}

// Each file-changing call of a save over a set file failing in turn, as a
// full disk or a failing one would. Not saved: the notice says so, names
// the set file and ends in the real cause (a full disk is no matter of
// permissions; no line is left empty), and the set file is as it was. Saved
// (the call came once the file was in place): its folder's sync that failed
// is told as a save that may not last; nothing else is.
TEST_F(Guardado, CadaLlamadaQueFallaSeDiceConSuArchivoYSuCausa) {
  const std::string destino = conjuntos + "a.tvl";
  const auto preparar = [&] {
    Ponerdatos();
    prueba::Escribirtexto(destino, "anterior");
    unlink((datos + kArchivotemporal).c_str());
    // No note yet: each save names its file in a new one, and those calls fail too.
    unlink((datos + kNotadeconjunto).c_str());
  };
  preparar();
  const std::vector<std::string> llamadas = Llamadasdelguardado(datos, Ruta("a.tvl"));
  ASSERT_GT(llamadas.size(), 10u);
  int sinasegurar = 0;
  for (int codigo : {ENOSPC, EIO}) {
    for (std::size_t n = 1; n <= llamadas.size(); ++n) {
      SCOPED_TRACE(std::to_string(n) + " (" + llamadas[n - 1] + "), " + (codigo == EIO ? "EIO" : "ENOSPC"));
      preparar();
      std::size_t vistas = 0;
      const Resultadodeguardado r = [&] {
        prueba::Vigilanciacon fallar([&](sistema::Llamada& l) { return l.cambia && ++vistas == n ? codigo : 0; });
        return Guardarconjuntocomo(datos, Ruta("a.tvl"));
      }();
      const std::u16string causa = Textodeultimoerror(codigo);
      if (!r.guardado) {
        ASSERT_TRUE(r.aviso);
        const std::u16string& t = r.aviso->texto;
        EXPECT_TRUE(t.starts_with(u"No se pudo guardar el conjunto\n" + Ruta("a.tvl") + u"\n")) << Utf16aUtf8(t);
        EXPECT_TRUE(t.ends_with(u"\n" + causa)) << Utf16aUtf8(t);
        EXPECT_EQ(t.find(u"\n\n"), std::u16string::npos) << Utf16aUtf8(t);
        if (codigo == ENOSPC) {
          EXPECT_EQ(t.find(u"permisos"), std::u16string::npos) << Utf16aUtf8(t);
        }
        EXPECT_EQ(prueba::Leerbytes(destino), Bytes({'a', 'n', 't', 'e', 'r', 'i', 'o', 'r'}));
        continue;
      }
      EXPECT_EQ(Miembros(destino), (std::vector<std::string>{"mat1.dat", "mat2.dat", "tarvelo1.dat"}));
      const std::u16string dicho = r.aviso ? r.aviso->texto : u"";
      const bool nosesabe = llamadas[n - 1] == "fsync-carpeta" && dicho.find(u"grabado en el disco") != std::u16string::npos;
      // Only a file not known to last is held unsaved.
      EXPECT_EQ(r.sinasegurar, nosesabe);
      if (nosesabe) {
        ++sinasegurar;
        EXPECT_TRUE(dicho.ends_with(u"El conjunto se guardó, pero el sistema no pudo confirmar que quedara grabado en "
                                    u"el disco; si el equipo se apagara ahora, podría perderse:\n" +
                                    Ruta("a.tvl") + u"\n" + causa +
                                    u"\nPor eso Tarvelo no lo da por guardado: antes de cerrar, abrir otro conjunto "
                                    u"o crear uno nuevo, volverá a preguntarle si desea guardarlo."))
            << Utf16aUtf8(dicho);
      }
    }
  }
  // The set folder's sync, once for each code.
  EXPECT_EQ(sinasegurar, 2);
}

// The notices of failures on the work copy, whole: the set file, the text
// of the step, the work copy and the cause; the advice on permissions only
// with a refusal of them. One an earlier attempt left that cannot be
// removed is named too, not the set file alone.
TEST_F(Guardado, LosFallosDeLaCopiaDeTrabajoLaNombran) {
  const std::string trabajo = datos + kArchivotemporal;
  struct Caso {
    const char* llamada;
    int codigo;
    std::u16string texto;
    bool anterior = false;  // a work copy is there before the save
  };
  const std::u16string generar = u"Se ha producido un error al generar el archivo de datos.\n";
  const Caso casos[] = {
      {"mkostemp", ENOSPC, u"Se ha producido un error al guardar el archivo de datos.\n"},
      {"mkostemp", EACCES,
       u"Se ha producido un error al guardar el archivo de datos.\nVerifique que tiene los permisos "
       u"necesarios.\n"},
      {"write", ENOSPC, generar},
      {"fdatasync", EIO, generar},
      {"unlink", EIO, u"No se pudo borrar la copia de trabajo que quedó de un intento anterior.\n", true},
      {"unlink", EACCES, u"No se pudo borrar la copia de trabajo que quedó de un intento anterior.\n", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.llamada);
    if (c.anterior) prueba::Escribirtexto(trabajo, "anterior");
    bool hecho = false;
    const Resultadodeguardado r = [&] {
      prueba::Vigilanciacon fallar([&](sistema::Llamada& l) {
        if (hecho || l.nombre != std::string_view(c.llamada) ||
            (c.anterior && (!l.ruta || !std::string_view(l.ruta).ends_with(kArchivotemporal))))
          return 0;
        hecho = true;
        return c.codigo;
      });
      return Guardarconjuntocomo(datos, Ruta("a.tvl"));
    }();
    EXPECT_TRUE(hecho);
    EXPECT_FALSE(r.guardado);
    ASSERT_TRUE(r.aviso);
    EXPECT_EQ(r.aviso->texto, u"No se pudo guardar el conjunto\n" + Ruta("a.tvl") + u"\n" + c.texto +
                                  Utf8aUtf16(trabajo) + u"\n" + Textodeultimoerror(c.codigo));
    unlink(trabajo.c_str());
  }
}

// The set file through a link: the file it leads to is written, the link
// stays; a file the user may not write is refused with its own words.
TEST_F(Guardado, PorUnEnlaceYSobreUnArchivoDeSoloLectura) {
  ASSERT_EQ(mkdir((conjuntos + "real").c_str(), 0755), 0);
  prueba::Escribirtexto(conjuntos + "real/destino.tvl", "anterior");
  ASSERT_EQ(chmod((conjuntos + "real/destino.tvl").c_str(), 0640), 0);
  ASSERT_EQ(symlink("real/destino.tvl", (conjuntos + "enlace.tvl").c_str()), 0);
  const Resultadodeguardado r = Guardarconjuntocomo(datos, Ruta("enlace.tvl"));
  EXPECT_TRUE(r.guardado);
  EXPECT_EQ(Miembros(conjuntos + "real/destino.tvl"),
            (std::vector<std::string>{"mat1.dat", "mat2.dat", "tarvelo1.dat"}));
  EXPECT_EQ(prueba::Permisos(conjuntos + "real/destino.tvl"), 0640u);
  struct stat st;
  ASSERT_EQ(lstat((conjuntos + "enlace.tvl").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));

  ASSERT_EQ(chmod((conjuntos + "real/destino.tvl").c_str(), 0444), 0);
  const Bytes antes = prueba::Leerbytes(conjuntos + "real/destino.tvl");
  Ponerdatos();
  const Resultadodeguardado s = Guardarconjuntocomo(datos, Ruta("enlace.tvl"));
  EXPECT_FALSE(s.guardado);
  ASSERT_TRUE(s.aviso);
  EXPECT_EQ(s.aviso->texto, u"No se pudo guardar el conjunto\n" + Ruta("enlace.tvl") +
                                u"\nEl archivo es de sólo lectura para usted: no se reemplazó y quedó como estaba.");
  EXPECT_EQ(prueba::Leerbytes(conjuntos + "real/destino.tvl"), antes);
  EXPECT_TRUE(Hay("tarvelo2.dat"));  // a save refused deletes nothing
}

// A link into a folder that is not there (l.tvl -> falta/destino.tvl): the
// link is there, so the notice names the folder that is missing, and nothing
// is made.
TEST_F(Guardado, UnEnlaceAUnaCarpetaQueNoExisteNombraLaCarpeta) {
  ASSERT_EQ(symlink("falta/destino.tvl", (conjuntos + "l.tvl").c_str()), 0);
  const auto antes = prueba::Instantaneasinseguir(conjuntos);
  const Resultadodeguardado r = Guardarconjuntocomo(datos, Ruta("l.tvl"));
  EXPECT_FALSE(r.guardado);
  ASSERT_TRUE(r.aviso);
  EXPECT_EQ(r.aviso->texto, u"No se pudo guardar el conjunto\n" + Ruta("l.tvl") +
                                u"\nEl archivo es un enlace que lleva a una carpeta que no existe:\n" +
                                Utf8aUtf16(conjuntos + "falta"));
  EXPECT_EQ(prueba::Instantaneasinseguir(conjuntos), antes);
}

// Where the user saves: over a file with an ACL and a user attribute (both
// kept, the group not widened), under a name of 255 bytes, on a file system
// that keeps no mode or group (a FAT stick), as root over another user's
// file (it stays his): saved. In a folder that lets him make no file, or a
// sticky one that lets only the owners replace another's file: not saved,
// the folder named; over another user's file that he may not give back:
// not saved, the owner named. Not saved, the set file is as it was.
TEST_F(Guardado, DondeElUsuarioGuardaSeGuardaOSeDiceLaCarpeta) {
  const std::string carpeta = conjuntos.substr(0, conjuntos.size() - 1);
  const std::u16string tras = u"\nAunque usted pueda modificar el archivo, Tarvelo no escribe sobre él: escribe uno "
                              u"nuevo a su lado y sólo lo pone en su lugar cuando está completo, para que el anterior "
                              u"no se pierda si algo falla. El archivo quedó como estaba; elija otra carpeta.";
  const auto tmpfile = [](const sistema::Llamada& l) {
    return std::string_view(l.nombre) == "open" && (l.banderas & O_TMPFILE) == O_TMPFILE;
  };
  struct Caso {
    const char* que;
    std::string nombre;
    bool existia;
    std::function<void(const std::string& ruta)> preparar;
    std::function<int(sistema::Llamada&)> fallar;
    std::u16string aviso;  // after the first lines; none: saved
  };
  const auto nada = [](const std::string&) {};
  const auto ninguna = [](sistema::Llamada&) { return 0; };
  const bool root = geteuid() == 0;
  std::vector<Caso> casos = {
      {"sobre un archivo con ACL", "acl.tvl", true,
       [](const std::string& ruta) {
         ASSERT_EQ(chmod(ruta.c_str(), 0640), 0);
         ASSERT_EQ(std::system(("setfacl -m u:nobody:rw '" + ruta + "'").c_str()), 0) << "setfacl is needed";
         ASSERT_NO_FATAL_FAILURE(prueba::Poneratributo(ruta, "user.xdg.origin.url", "https://colegio.example/a.tvl"));
       },
       ninguna, u""},
      {"un nombre de 255 bytes", std::string(251, 'x') + ".tvl", false, nada, ninguna, u""},
      {"sobre uno de 255 bytes", std::string(251, 'y') + ".tvl", true, nada, ninguna, u""},
      // The set file's only: the data folder's own keep their rule.
      {"sin modos ni grupos", "fat.tvl", true, nada,
       [&](sistema::Llamada& l) {
         const std::string_view n(l.nombre);
         return (n == "fchmod" || n == "fchown") && prueba::Rutadedescriptor(l.fd).starts_with(conjuntos) ? EPERM
                                                                                                        : 0;
       },
       u""},
      {"una carpeta que no deja crear, uno nuevo", "nuevo.tvl", false, nada,
       [&](sistema::Llamada& l) { return tmpfile(l) ? EACCES : 0; },
       u"La carpeta no le permite crear archivos:\n" + Utf8aUtf16(carpeta) + u"\nElija otra carpeta."},
      {"una carpeta que no deja crear, sobre uno", "w.tvl", true, nada,
       [&](sistema::Llamada& l) { return tmpfile(l) ? EACCES : 0; },
       u"La carpeta no le permite crear archivos:\n" + Utf8aUtf16(carpeta) + tras},
  };
  if (root) {
    casos.push_back({"una carpeta pegajosa, de otros", "p.tvl", true,
                     [&](const std::string& ruta) {
                       ASSERT_EQ(chown(ruta.c_str(), 1234, 0), 0);
                       ASSERT_EQ(chmod(ruta.c_str(), 0666), 0);
                       ASSERT_EQ(chown(conjuntos.c_str(), 4321, 0), 0);
                       ASSERT_EQ(chmod(conjuntos.c_str(), 01777), 0);
                     },
                     [&](sistema::Llamada& l) {
                       return std::string_view(l.nombre) == "rename" && std::string_view(l.destino).starts_with(conjuntos)
                                  ? EPERM
                                  : 0;
                     },
                     u"El archivo es de otro usuario, y la carpeta sólo permite reemplazarlo a su propietario o al "
                     u"de la carpeta:\n" +
                         Utf8aUtf16(carpeta) + tras});
    // Another user's file, which root may give back to him: it stays his.
    const auto deotro = [](const std::string& ruta) {
      ASSERT_EQ(chown(ruta.c_str(), 4321, 100), 0);
      ASSERT_EQ(chmod(ruta.c_str(), 0606), 0);
      ASSERT_EQ(std::system(("setfacl -m u:nobody:rw '" + ruta + "'").c_str()), 0) << "setfacl is needed";
      ASSERT_NO_FATAL_FAILURE(prueba::Poneratributo(ruta, "user.xdg.origin.url", "https://colegio.example/a.tvl"));
    };
    casos.push_back({"de otro usuario, como root", "otro.tvl", true, deotro, ninguna, u""});
    // As anyone but root, who may not give a file away (EPERM).
    casos.push_back({"de otro usuario, que no se le puede dar", "ajeno.tvl", true, deotro,
                     [](sistema::Llamada& l) {
                       return std::string_view(l.nombre) == "fchown" && l.propietario != uid_t(-1) ? EPERM : 0;
                     },
                     u"El archivo es del usuario 4321, no de usted. Tarvelo no escribe sobre un archivo: escribe uno "
                     u"nuevo a su lado y sólo lo pone en su lugar cuando está completo, para que el anterior no se "
                     u"pierda si algo falla; pero ese archivo nuevo sería de usted, y 4321 dejaría de ser su "
                     u"propietario. El archivo quedó como estaba; guárdelo con otro nombre o en otra carpeta."});
  }
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Ponerdatos();
    const std::string ruta = conjuntos + c.nombre;
    if (c.existia) prueba::Escribirtexto(ruta, "anterior");
    ASSERT_NO_FATAL_FAILURE(c.preparar(ruta));
    std::string acl(4096, '\0');
    const ssize_t n = getxattr(ruta.c_str(), "system.posix_acl_access", acl.data(), acl.size());
    acl.resize(n > 0 ? std::size_t(n) : 0);
    const unsigned modo = c.existia ? prueba::Permisos(ruta) : 0;
    const std::string dueno = c.existia ? prueba::Dueno(ruta) : "";
    const std::map<std::string, std::string> atributos =
        c.existia ? prueba::Atributosdeusuario(ruta) : std::map<std::string, std::string>();
    const Resultadodeguardado r = [&] {
      prueba::Vigilanciacon fallar(c.fallar);
      return Guardarconjuntocomo(datos, Ruta(c.nombre));
    }();
    if (c.aviso.empty()) {
      EXPECT_TRUE(r.guardado);
      // Nothing told but the timetable that did not fit.
      ASSERT_TRUE(r.aviso);
      EXPECT_EQ(r.aviso->texto, Aviso());
      EXPECT_EQ(Miembros(ruta), (std::vector<std::string>{"mat1.dat", "mat2.dat", "tarvelo1.dat"}));
      // Where modes are kept, the old one; the owner and what is noted on
      // the file, always.
      if (c.existia && c.nombre != "fat.tvl") {
        EXPECT_EQ(prueba::Permisos(ruta), modo);
      }
      if (c.existia) {
        EXPECT_EQ(prueba::Dueno(ruta), dueno);
        EXPECT_EQ(prueba::Atributosdeusuario(ruta), atributos);
      }
      std::string despues(4096, '\0');
      const ssize_t m = getxattr(ruta.c_str(), "system.posix_acl_access", despues.data(), despues.size());
      despues.resize(m > 0 ? std::size_t(m) : 0);
      EXPECT_EQ(despues, acl);
    } else {
      EXPECT_FALSE(r.guardado);
      ASSERT_TRUE(r.aviso);
      EXPECT_EQ(r.aviso->texto, u"No se pudo guardar el conjunto\n" + Ruta(c.nombre) + u"\n" + c.aviso);
      if (c.existia) {
        EXPECT_EQ(prueba::Leerbytes(ruta), Bytes({'a', 'n', 't', 'e', 'r', 'i', 'o', 'r'}));
        EXPECT_EQ(prueba::Dueno(ruta), dueno);
        EXPECT_EQ(prueba::Permisos(ruta), modo);
        EXPECT_EQ(prueba::Atributosdeusuario(ruta), atributos);
      }
      EXPECT_EQ(access(ruta.c_str(), F_OK) == 0, c.existia);
      EXPECT_TRUE(Hay("tarvelo2.dat"));  // a save that fails deletes nothing
    }
    for (const std::string& a : prueba::Archivosde(conjuntos)) EXPECT_FALSE(a.starts_with(".")) << a;
    ASSERT_EQ(chown(conjuntos.c_str(), geteuid(), getegid()), 0);
    ASSERT_EQ(chmod(conjuntos.c_str(), 0700), 0);
    unlink(ruta.c_str());
  }
}

}  // namespace
}  // namespace tarvelo
