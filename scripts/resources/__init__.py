"""The parts of scripts/gen-resources, one module per thing it makes: pictures, the translation
table, and the checks with the inventory they print."""
