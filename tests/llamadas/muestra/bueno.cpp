// Calls the check lets be: through the seam, a member's, in a comment, an
// open that only reads, a name that only ends like a call.
void Bueno(const char* p) {
  tarvelo::sistema::Borrar(p);
  socket.write(p);
  archivo->write(p);
  // unlink(p) would be one
  int fd = open(p, O_RDONLY | O_CLOEXEC);
  Reescribir(p);
  es::Escribir(fd, p, 1);
}
