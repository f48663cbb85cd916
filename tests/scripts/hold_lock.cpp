// Stands in for another program using the package manager: takes a write lock,
// as apt does (fcntl, the whole file), on each file named, prints "locked" once
// it holds them all, and keeps them until its standard input ends or it is
// killed.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const int fd = open(argv[i], O_RDWR);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        if (fd < 0 || fcntl(fd, F_SETLK, &lock) != 0) {
            std::fprintf(stderr, "hold_lock: %s: %s\n", argv[i], std::strerror(errno));
            return 1;
        }
    }
    std::puts("locked");
    std::fflush(stdout);
    char c;
    while (read(STDIN_FILENO, &c, 1) > 0) {
    }
    return 0;
}
