// Compiled with the include folders of one layer's library (tests/CMakeLists.txt): a header of
// that layer is found, and none of the headers named for the layers above it is, so an upward
// include in that layer cannot compile.
#if !__has_include(VELTRIX_OWN_HEADER)
#error "a header of the layer itself is not found"
#endif

#ifdef VELTRIX_ABOVE_0
#if __has_include(VELTRIX_ABOVE_0)
#error "a header of the first layer above is found"
#endif
#endif

#ifdef VELTRIX_ABOVE_1
#if __has_include(VELTRIX_ABOVE_1)
#error "a header of the second layer above is found"
#endif
#endif

#ifdef VELTRIX_ABOVE_2
#if __has_include(VELTRIX_ABOVE_2)
#error "a header of the third layer above is found"
#endif
#endif

#ifdef VELTRIX_ABOVE_3
#if __has_include(VELTRIX_ABOVE_3)
#error "a header of the fourth layer above is found"
#endif
#endif

#ifdef VELTRIX_ABOVE_4
#if __has_include(VELTRIX_ABOVE_4)
#error "a header of the fifth layer above is found"
#endif
#endif
