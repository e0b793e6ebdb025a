// The unit the fixture headers are included into, as a header is (g++ warns of
// "#pragma once" in a main file).
