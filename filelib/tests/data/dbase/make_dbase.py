#!/usr/bin/python3
# Makes people.dbf (and its memo file people.dbt) with python3-dbf: a dBase III table
# with a memo field between two character fields, numeric, date and logical fields,
# a blank row of values and a record marked deleted.  Run in this folder.
import datetime

import dbf

t = dbf.Table('people.dbf', 'name C(12); notes M; city C(10); height N(8,2); born D; member L', dbf_type='db3')
t.open(dbf.READ_WRITE)
t.append(('ann', 'a long memo', 'Oslo', 1.5, datetime.date(1999, 12, 31), True))
t.append(('bob', '', 'Rome', None, None, None))
t.append(('cid', 'x', 'Lima', -2.25, datetime.date(2024, 2, 29), False))
dbf.delete(t[1])
t.close()
