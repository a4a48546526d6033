# Empty compiler generated dependencies file for kit_test_face.
# This may be replaced when dependencies are built.
