/* The smallest Windows program: carries render.rc's resources in a PE that can be read back
   where render itself cannot be linked (no Windows build of the CEF runtime). */
int main(void) {
  return 0;
}
