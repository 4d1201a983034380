// Calls that change files made directly: the check names each of them.
void Malo(const char* p) {
  unlink(p);
  std::remove(p);
  int fd = open(p, O_WRONLY | O_CREAT, 0600);
}
