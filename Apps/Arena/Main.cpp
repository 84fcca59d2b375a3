#include <cstdio>

int main()
{
    std::puts("arena");
    return 0;
}
