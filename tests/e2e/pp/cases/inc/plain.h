int from_plain;
