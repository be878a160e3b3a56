# The source folders are layers, each a library that links only the ones below it. A layer's
# code sees its headers through an include folder generated in the build tree that holds a link
# for that layer and for each layer below it, and nothing else: `#include "screens/…"` in
# services finds no file and fails to compile, instead of building and only failing to link
# (or, for a header-only type, not failing at all).
set(VELTRIX_LAYERS core l10n services platform screens app)
set(VELTRIX_LAYERS_DIR "${CMAKE_BINARY_DIR}/layers")

# Sets <out> to the include folder of <layer>, creating its links the first time.
function(veltrix_layer_root layer out)
    list(FIND VELTRIX_LAYERS ${layer} top)
    if(top EQUAL -1)
        message(FATAL_ERROR "unknown layer ${layer}")
    endif()
    set(root "${VELTRIX_LAYERS_DIR}/${layer}")
    file(MAKE_DIRECTORY "${root}")
    foreach(index RANGE ${top})
        list(GET VELTRIX_LAYERS ${index} below)
        if(IS_SYMLINK "${root}/${below}")
            continue()
        endif()
        file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${below}" "${root}/${below}" SYMBOLIC
             RESULT failed)
        if(failed)
            # Without directory links (Windows without the right to make them) the build still
            # works from the one source root; the layers are then checked on the other systems.
            message(WARNING "cannot link the layer folders (${failed}); includes are not "
                            "checked against the layers in this build")
            set(${out} "${PROJECT_SOURCE_DIR}/src" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${out} "${root}" PARENT_SCOPE)
endfunction()

# Makes <target> the library of <layer>: its code and its users include through the layer's
# folder.
function(veltrix_layer target layer)
    veltrix_layer_root(${layer} root)
    target_include_directories(${target} PUBLIC "${root}")
endfunction()
