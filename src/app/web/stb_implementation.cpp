// The system's stb comes as headers and a shared library; the browser build compiles the parts
// it uses (the font reader of the text metrics, the PNG writer) from the headers here.
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#include <stb_truetype.h>
